# The phone profile's library needs only the SDL family, the C++ runtime and
# what the platform has: no fontconfig, libcurl or libjvm (nor what they pull in).
#   cmake -DLIBRARY=... -DREADELF=... -P PhoneNeeds.cmake
execute_process(COMMAND ${READELF} -d ${LIBRARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
set(allowed "^lib(SDL2|SDL2_image|SDL2_mixer|SDL2_ttf)-2\\.0\\.so|^lib(stdc\\+\\+|c\\+\\+|gcc_s|m|c|dl|pthread|z|log|android)\\.so|^ld-linux|^lib(tinyxml2|jsoncpp|fmt)\\.so|^lib(asan|ubsan)\\.so")
set(names)
foreach(n ${needed})
  string(REGEX REPLACE "Shared library: \\[([^]]+)\\]" "\\1" name "${n}")
  list(APPEND names ${name})
  if(NOT name MATCHES "${allowed}")
    message(FATAL_ERROR "${LIBRARY} needs ${name}, which a phone does not have")
  endif()
endforeach()
message("needed: ${names}")
