# Writes room 13's built-in address and digest as a source file.
#   OUT     the file to write
#   URL     the module's address
#   DIGEST  its SHA-256; empty: the digest of MODULE
#   MODULE  the sample module built with the game
if(DIGEST STREQUAL "")
  file(SHA256 "${MODULE}" DIGEST)
endif()
string(TOLOWER "${DIGEST}" DIGEST)
if(NOT DIGEST MATCHES "^[0-9a-f]+$")
  message(FATAL_ERROR "room 13's digest '${DIGEST}' is not hex")
endif()
string(LENGTH "${DIGEST}" len)
if(NOT len EQUAL 64)
  message(FATAL_ERROR "room 13's digest '${DIGEST}' is not a SHA-256 digest")
endif()
if(URL MATCHES "[\"\\\\]")
  message(FATAL_ERROR "room 13's address '${URL}' holds a quote or a backslash")
endif()
set(text "// Made by the build (modules/settings.cmake): room 13's address and digest.
namespace shell::room13_build {
extern const char* const kAddress;
extern const char* const kDigest;
const char* const kAddress = \"${URL}\";
const char* const kDigest = \"${DIGEST}\";
}  // namespace shell::room13_build
")
file(WRITE "${OUT}.new" "${text}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
