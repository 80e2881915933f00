# The sanitizer build and fuzz targets. Configure a second build folder with
# -DROAD_SANITIZE=ON (and clang) to build with AddressSanitizer and UBSan; scripts/test.sh does
# so and runs there the tests labelled "stored-bytes", the corpus replays and the fuzzing.
# Folders whose tests read stored bytes opt in with road_sanitized_tests(<folder target>);
# a reader with a fuzz target adds road_fuzz_target(<name> <source> <corpus folder> LIBS ...).
option(ROAD_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
set(ROAD_FUZZ_SECONDS 30 CACHE STRING "How long each fuzz target runs in the sanitizer tests")
set(ROAD_FUZZ_SEED 1 CACHE STRING "The seed every fuzz target starts from in the sanitizer tests")

if(ROAD_SANITIZE)
  # The vptr check is left out: Qt's event classes are created inside Qt, whose type
  # information the check cannot match, so it reports every focus event as a wrong type.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Coverage for libFuzzer in every library that a fuzz target links, not only in the target.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

# What the sanitizer run builds: the opted-in test binaries and the fuzz targets.
add_custom_target(road_sanitized)

# The test binary of a folder target joins the sanitizer run.
function(road_sanitized_tests target)
  if(TARGET ${target}_tests)
    set_property(TEST ${target} APPEND PROPERTY LABELS stored-bytes)
    add_dependencies(road_sanitized ${target}_tests)
  endif()
endfunction()

# A libFuzzer target from source (which defines LLVMFuzzerTestOneInput) linked with LIBS.
# Every build replays corpus_dir through it (test <name>_corpus); the sanitizer build with clang
# also fuzzes it for ROAD_FUZZ_SECONDS (test <name>_fuzz) starting from the corpus, with a fixed
# seed so that a failing run can be replayed as it was (ROAD_FUZZ_SEED picks another). New inputs
# go to a folder in the build tree; a crashing input is written there as crash-*: add it to
# corpus_dir with the fix.
function(road_fuzz_target name source corpus_dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(use_libfuzzer OFF)
  if(ROAD_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(use_libfuzzer ON)
  endif()
  if(use_libfuzzer)
    add_executable(${name} ${source})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${source} ${PROJECT_SOURCE_DIR}/platform/testing/fuzz/FuzzReplayMain.cpp)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Core)
  add_dependencies(road_sanitized ${name})
  set(sanitizer_environment "ASAN_OPTIONS=detect_leaks=0" "UBSAN_OPTIONS=print_stacktrace=1"
      "QT_QPA_PLATFORM=offscreen")
  if(use_libfuzzer)
    add_test(NAME ${name}_corpus COMMAND ${name} -runs=0 ${corpus_dir})
    set(findings ${CMAKE_CURRENT_BINARY_DIR}/${name}-findings)
    file(MAKE_DIRECTORY ${findings}/corpus)
    add_test(NAME ${name}_fuzz COMMAND ${name} -max_total_time=${ROAD_FUZZ_SECONDS} -seed=${ROAD_FUZZ_SEED}
             -artifact_prefix=${findings}/ ${findings}/corpus ${corpus_dir})
    set_tests_properties(${name}_fuzz PROPERTIES LABELS fuzz ENVIRONMENT "${sanitizer_environment}")
  else()
    add_test(NAME ${name}_corpus COMMAND ${name} ${corpus_dir})
  endif()
  set_tests_properties(${name}_corpus PROPERTIES LABELS stored-bytes
                       ENVIRONMENT "${sanitizer_environment}")
endfunction()
