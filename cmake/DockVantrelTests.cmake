# dv_add_test(<name> SOURCES <files…> LIBS <targets…>)
# One QtTest executable per class or feature, run headless: QT_QPA_PLATFORM=offscreen.
function(dv_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE dv_options Qt6::Test ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    # QFINDTESTDATA finds "<folder>/data/…" under tests/ whether the compiler was given absolute or relative paths.
    target_compile_definitions(${name} PRIVATE QT_TESTCASE_SOURCEDIR="${PROJECT_SOURCE_DIR}/tests")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DOCK_VANTREL_BIN=${CMAKE_BINARY_DIR}/bin;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan-suppressions.txt"
                                            TIMEOUT 300)
endfunction()
