# Every target links dv_options: the language standard, the warnings and, when asked, the sanitizers.
add_library(dv_options INTERFACE)
target_compile_features(dv_options INTERFACE cxx_std_20)
target_compile_options(dv_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
                                            -Woverloaded-virtual -Wnull-dereference -Wformat=2)
target_compile_definitions(dv_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_KEYWORDS)
# Position-independent code as fast as an executable's: the program's shared libraries bind their own functions to
# themselves (-Bsymbolic-functions), so the compiler may inline them as it would in an executable.
target_compile_options(dv_options INTERFACE -fno-semantic-interposition)
if(DV_WERROR)
    target_compile_options(dv_options INTERFACE -Werror)
endif()
if(DV_SANITIZE)
    target_compile_options(dv_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                                -fno-omit-frame-pointer)
    target_link_options(dv_options INTERFACE -fsanitize=address,undefined)
endif()
