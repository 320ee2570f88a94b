# The same commit built in any folder at any time gives the same binaries
# byte for byte: no build paths in them (__FILE__, assertion texts, debug
# names) and, on Windows, no link time in the PE header.
add_compile_options(
  $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>
  $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
