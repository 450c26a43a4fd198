# The launcher's build settings, shared by its Linux and Windows builds.
set(KV_UPDATE_HOST "api.github.com" CACHE STRING "The release listing's API host (host[:port])")
set(KV_UPDATE_OWNER "kickvale" CACHE STRING "The owner of the rod5-brasko repository on that host")
set(KV_RELEASE_PUBLIC_KEY "MIIBojANBgkqhkiG9w0BAQEFAAOCAY8AMIIBigKCAYEA0Qos+d6asLQe6asKu67ABMDGDP0q6DLe+BhIg76ZxQ4e9NWmR2FKbLZTdGoox9paylZvb5cLpVHvP6TA1vABGaFvtbHfDxgOrKfQYthF6GoSgToEIT5ORdcR6orQsPkEws3fn5QavL71dXk8y+DSrK3jvjqOjqxYZdMNBscz7ll5qMkzXiVmD5i7Ey5/XXJhCJ2V8VkHVikgT4JRZgdDb8jLL2tE621oissljZzMnJHHZS+wnVYgFgWFbeLr0Yk9v8U18K5UIUyaL+ASw2BsrTYcCDggQX3kRBL212FkF+v6aTUhJBeK/dG6LhS4ZR1nDUJEf6e03Kd/213xg923GB9WJzVFOr6lTj15Pv+IUSMTTnXJD0NEyaRNS2HOJ8Asaza/mQDdHG8XaAZaLj5tAcl+nnJ697gvxA0e897M/57lkae6/mFEcgfuGkABr5B0oiyhzQKp/Eoq1wmhNnK3ntQstdNmNDEu4ndYZSp5rmpzFaKqjhcxseBVTlsB/7LFAgMBAAE=" CACHE STRING
  "Release signing public key: base64 of the DER SubjectPublicKeyInfo (RSA >= 2048 or EC P-256)")
set(KV_UPDATE_CA_FILE "" CACHE STRING "Certificate authorities for the update check (empty: the system's store)")
configure_file(${CMAKE_SOURCE_DIR}/src/launcher/LauncherSettings.h.in
  ${CMAKE_BINARY_DIR}/generated/launcher/LauncherSettings.h @ONLY)
