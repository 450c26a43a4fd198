"""Independent reader and writer for the zip tests (Python's own zipfile and zlib).

  decrypt <zip> <entry> <password> <out>   PKWARE-decrypt the entry's raw data, ignore the check
                                           bytes, inflate, check the CRC, write the bytes
  read <zip> <entry> <out>                 read an unencrypted entry with zipfile
  write <zip> <entry> <in> stored|deflated write a one-entry archive with zipfile
"""
import struct
import sys
import zipfile
import zlib


def raw_entry(path, name):
    with zipfile.ZipFile(path) as z:
        info = z.getinfo(name)
    with open(path, "rb") as f:
        f.seek(info.header_offset)
        header = f.read(30)
        sig, _, flag, method, _, _, _, _, _, nlen, xlen = struct.unpack("<IHHHHHIIIHH", header)
        assert sig == 0x04034B50, "no local header"
        f.seek(info.header_offset + 30 + nlen + xlen)
        return info, flag, method, f.read(info.compress_size)


def main():
    mode = sys.argv[1]
    if mode == "decrypt":
        path, name, pwd, out = sys.argv[2:6]
        info, flag, method, raw = raw_entry(path, name)
        assert flag & 1, "entry is not encrypted"
        assert method == 8, "entry is not deflated"
        plain = zipfile._ZipDecrypter(pwd.encode())(raw)
        assert plain[10:12] == b"\0\0", "check bytes are not 0"
        data = zlib.decompressobj(-15).decompress(plain[12:])
        assert zlib.crc32(data) == info.CRC, "CRC mismatch"
        open(out, "wb").write(data)
    elif mode == "read":
        path, name, out = sys.argv[2:5]
        with zipfile.ZipFile(path) as z:
            assert z.testzip() is None
            open(out, "wb").write(z.read(name))
    elif mode == "write":
        path, name, src, kind = sys.argv[2:6]
        method = zipfile.ZIP_STORED if kind == "stored" else zipfile.ZIP_DEFLATED
        with zipfile.ZipFile(path, "w", method) as z:
            z.writestr(name, open(src, "rb").read())
    else:
        sys.exit("unknown mode " + mode)


main()
