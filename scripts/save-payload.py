#!/usr/bin/env python3
# Prints the SHA-256 of the entry a career save archive holds (decrypted with the password given
# first, inflated), one line per archive: two saves of the same career compare equal by it, where
# their bytes differ by the time stamp and the encryption header that every write makes anew.
import sys, struct, zlib, hashlib, binascii
def payload(path, password):
    b = open(path, 'rb').read()
    assert b[:4] == b'PK\x03\x04'
    flag, method = struct.unpack('<HH', b[6:10])
    csize = struct.unpack('<I', b[18:22])[0]
    nlen, xlen = struct.unpack('<HH', b[26:30])
    data = b[30 + nlen + xlen:30 + nlen + xlen + csize]
    if flag & 1:
        k = [0x12345678, 0x23456789, 0x34567890]
        def upd(c):
            k[0] = (binascii.crc32(bytes([c]), k[0] ^ 0xffffffff) ^ 0xffffffff) & 0xffffffff
            k[1] = ((k[1] + (k[0] & 0xff)) * 134775813 + 1) & 0xffffffff
            k[2] = (binascii.crc32(bytes([k[1] >> 24]), k[2] ^ 0xffffffff) ^ 0xffffffff) & 0xffffffff
        for c in password: upd(c)
        out = bytearray()
        for c in data:
            t = (k[2] | 2) & 0xffff
            p = c ^ (((t * (t ^ 1)) >> 8) & 0xff)
            upd(p); out.append(p)
        data = bytes(out[12:])
    return zlib.decompress(data, -15) if method == 8 else data
pw = sys.argv[1].encode()
for f in sys.argv[2:]:
    print(hashlib.sha256(payload(f, pw)).hexdigest(), f)
