# One interface target carries the language level, warnings and Qt strictness for every target.
add_library(bolidor_options INTERFACE)
target_compile_features(bolidor_options INTERFACE cxx_std_20)
target_compile_options(bolidor_options INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(bolidor_options INTERFACE
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_USE_QSTRINGBUILDER
  QT_NO_FOREACH QT_NO_URL_CAST_FROM_STRING)
if(BOLIDOR_WERROR)
  target_compile_options(bolidor_options INTERFACE -Werror)
endif()
if(BOLIDOR_SANITIZE)
  target_compile_options(bolidor_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(bolidor_options INTERFACE -fsanitize=address,undefined)
endif()
if(BOLIDOR_FUZZ)
  target_compile_options(bolidor_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(bolidor_options INTERFACE -fsanitize=address,undefined)
endif()
