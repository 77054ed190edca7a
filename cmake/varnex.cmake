# Helpers shared by every folder: tests, fuzz targets and benchmarks.

set(VARNEX_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1"
  "VARNEX_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
  "VARNEX_BINARY_DIR=${PROJECT_BINARY_DIR}")

# varnex_add_test(<name> SOURCES ... [LIBS ...] [GUI])
# One GoogleTest binary, run by CTest as one test. GUI tests get a main that
# creates a QApplication on the offscreen platform.
function(varnex_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  if(NOT VARNEX_BUILD_TESTS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE ${T_LIBS} varnex_testing_gui GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} varnex_testing GTest::gtest)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${VARNEX_TEST_ENV}")
endfunction()

# varnex_add_fuzz(<name> SOURCES ... [LIBS ...] CORPUS <dir> ...)
# The sources define LLVMFuzzerTestOneInput. In the fuzz build they become a
# libFuzzer binary listed in fuzz-targets.txt; in every test build they become
# a CTest that replays the seed corpus once, so the seeds run under the
# sanitizers with the rest of the tests.
function(varnex_add_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;CORPUS" ${ARGN})
  if(VARNEX_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    list(JOIN F_CORPUS ":" corpus)
    set_property(GLOBAL APPEND PROPERTY VARNEX_FUZZ_TARGETS "${name}\t$<TARGET_FILE:${name}>\t${corpus}")
    set_property(GLOBAL APPEND PROPERTY VARNEX_FUZZ_NAMES ${name})
  elseif(VARNEX_BUILD_TESTS)
    add_executable(${name}_replay ${F_SOURCES})
    target_link_libraries(${name}_replay PRIVATE ${F_LIBS} varnex_fuzz_replay)
    add_test(NAME ${name}_replay COMMAND ${name}_replay ${F_CORPUS})
    set_tests_properties(${name}_replay PROPERTIES ENVIRONMENT "${VARNEX_TEST_ENV}")
  endif()
endfunction()

function(varnex_write_fuzz_list)
  get_property(targets GLOBAL PROPERTY VARNEX_FUZZ_TARGETS)
  get_property(names GLOBAL PROPERTY VARNEX_FUZZ_NAMES)
  # The fuzz build makes only these and what they link.
  add_custom_target(varnex_fuzz_targets)
  if(names)
    add_dependencies(varnex_fuzz_targets ${names})
  endif()
  list(JOIN targets "\n" content)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/fuzz-targets.txt CONTENT "${content}\n")
endfunction()

# varnex_add_bench(<name> SOURCES ... [LIBS ...] [OWN_MAIN])
# Google Benchmark binaries, built in the release tree only; scripts/bench.sh
# runs them. They share one main unless OWN_MAIN says the sources bring theirs.
function(varnex_add_bench name)
  cmake_parse_arguments(B "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  if(NOT VARNEX_BENCH)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  if(NOT B_OWN_MAIN)
    target_link_libraries(${name} PRIVATE varnex_bench_main)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# varnex_add_plugin(<name> OUTPUT_NAME <file name without .so> SOURCES ... [LIBS ...]
#                   [EXPORTS <symbol> ...])
# A plug-in library for the host: only its extern "C" exports are visible
# (by default the three of a plug-in; the branding module names its own).
function(varnex_add_plugin name)
  cmake_parse_arguments(P "" "OUTPUT_NAME;OUTPUT_DIR" "SOURCES;LIBS;EXPORTS" ${ARGN})
  if(NOT P_EXPORTS)
    set(P_EXPORTS PlugInInfo LoadPlugIn UnLoadPlugIn)
  endif()
  add_library(${name} MODULE ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  if(NOT P_OUTPUT_DIR)
    set(P_OUTPUT_DIR ${VARNEX_PLUGIN_DIR})
  endif()
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${P_OUTPUT_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${P_OUTPUT_DIR}
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # The static libraries linked in keep their symbols to themselves too, and
  # inline members of Qt's exported classes, which the compiler may emit with
  # default visibility, stay local: a version script names the exports.
  list(JOIN P_EXPORTS "; " globals)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
  file(WRITE ${script} "{ global: ${globals}; local: *; };\n")
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--version-script=${script})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()

# varnex_add_folder_library(<target> [GUI] LIBS ...)
# A static library of every .cpp file of the calling folder (an interface
# library passing on its LIBS while the folder has none yet, so that folders
# linking it build), then its testing/ (test support for this and later
# layers), tests/, fuzz/ and bench/ sub-folders.
function(varnex_add_folder_library target)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${L_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${L_LIBS})
  endif()
  foreach(sub testing tests fuzz bench)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      add_subdirectory(${sub})
    endif()
  endforeach()
endfunction()

# varnex_add_resources(<target> MODULE <name> BASE <dir> FILES ...
#                      [IDS_HEADER <include path> IDS_NAMESPACE <namespace>] [UNCOMPRESSED])
# Compiles resource files into <target> as the built-in resources of the
# resource module <name> (platform/resourcemodule.h): they appear below
# ":/varnex/<name>/", each at its path relative to BASE (resource scripts
# "*.vrc" at the top, "bitmap/<id>.bmp|png", "icon/<id>.png|ico|bmp").
# With IDS_HEADER the symbolic names of the scripts among FILES become
# constants in <namespace>, in a generated header that code includes as
# "<include path>". UNCOMPRESSED stores the files as they are, for pictures
# read at start-up that would otherwise be inflated first.
function(varnex_add_resources target)
  cmake_parse_arguments(R "UNCOMPRESSED" "MODULE;BASE;IDS_HEADER;IDS_NAMESPACE" "FILES" ${ARGN})
  set(aliased)
  set(scripts)
  foreach(f ${R_FILES})
    get_filename_component(abs ${f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND aliased ${abs})
    if(abs MATCHES "\\.vrc$")
      list(APPEND scripts ${abs})
    endif()
  endforeach()
  get_filename_component(base ${R_BASE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  string(MD5 basehash "${base}")
  string(SUBSTRING "${basehash}" 0 8 basehash)
  string(MAKE_C_IDENTIFIER "${target}_${R_MODULE}_${basehash}" rname)
  set(options)
  if(R_UNCOMPRESSED)
    set(options OPTIONS --no-compress)
  endif()
  qt_add_resources(${target} ${rname} PREFIX "/varnex/${R_MODULE}" BASE ${base} FILES ${aliased} ${options})
  if(R_IDS_HEADER)
    varnex_add_resource_ids(${target} HEADER ${R_IDS_HEADER} NAMESPACE "${R_IDS_NAMESPACE}" SCRIPTS ${scripts})
  endif()
endfunction()

# varnex_add_resource_ids(<target> HEADER <include path> NAMESPACE <namespace> SCRIPTS ...)
# Only the ids header of resource scripts, for a library whose code names the
# ids while the resources themselves are compiled into the programs and tests
# that use it.
function(varnex_add_resource_ids target)
  cmake_parse_arguments(R "" "HEADER;NAMESPACE" "SCRIPTS" ${ARGN})
  if(NOT R_NAMESPACE)
    message(FATAL_ERROR "varnex_add_resource_ids: HEADER needs NAMESPACE")
  endif()
  set(scripts)
  foreach(f ${R_SCRIPTS})
    get_filename_component(abs ${f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND scripts ${abs})
  endforeach()
  set(header ${PROJECT_BINARY_DIR}/generated/${R_HEADER})
  get_filename_component(headerdir ${header} DIRECTORY)
  add_custom_command(OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${headerdir}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:varnex_resource_ids> ${R_NAMESPACE} ${header} ${scripts}
    DEPENDS varnex_resource_ids ${scripts}
    COMMENT "Resource ids ${R_HEADER}")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    message(FATAL_ERROR "varnex_add_resource_ids: ${target} is an interface library")
  endif()
  target_sources(${target} PRIVATE ${header})
  target_include_directories(${target} PUBLIC ${PROJECT_BINARY_DIR}/generated)
endfunction()

# varnex_add_language_bundle(<target> OUTPUT <file> BASE <dir> FILES ...)
# A language bundle (e.g. "VarnexExe.lng"): the same kind of files as
# varnex_add_resources, written as an uncompressed binary rcc bundle with the
# files at its root. Built when <target> is built.
function(varnex_add_language_bundle target)
  cmake_parse_arguments(L "" "OUTPUT;BASE" "FILES" ${ARGN})
  get_filename_component(base ${L_BASE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(qrc "<RCC><qresource prefix=\"/\">\n")
  foreach(f ${L_FILES})
    get_filename_component(abs ${f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH alias ${base} ${abs})
    string(APPEND qrc "<file alias=\"${alias}\">${abs}</file>\n")
  endforeach()
  string(APPEND qrc "</qresource></RCC>\n")
  get_filename_component(name ${L_OUTPUT} NAME)
  set(qrcfile ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
  file(WRITE ${qrcfile} "${qrc}")
  qt_add_binary_resources(${target} ${qrcfile} DESTINATION ${L_OUTPUT} OPTIONS --no-compress)
endfunction()
