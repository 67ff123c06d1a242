# Writes OUT, a C++ source holding the bytes of IN as the array VAR.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Generated from ${IN}.\nextern const char ${VAR}[];\nextern const unsigned ${VAR}_size;\nconst char ${VAR}[] = {\n${bytes}0x00};\nconst unsigned ${VAR}_size = ${size};\n")
