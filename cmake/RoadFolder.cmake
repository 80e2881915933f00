# One library per folder from the sources of the folder and its subfolders, and one test
# binary from the folder's tests/ (if any, with its subfolders), registered with CTest and run
# headless. A subfolder with a CMakeLists.txt of its own is another target and is left out, and
# so are tests/ and fixtures/. Libraries are static, except SHARED ones: those that hold
# process-wide state which plug-in libraries loaded at run time must share with the program
# (the registry's hives, the class factories, the format settings), so that the process has
# one copy of it.
function(road_folder target)
  cmake_parse_arguments(ARG "SHARED" "" "DEPS;TEST_DEPS" ${ARGN})
  road_folder_files(sources ${CMAKE_CURRENT_SOURCE_DIR} "*.cpp" TRUE)
  # A program's main.cpp belongs to its executable, not to the folder's library.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    road_folder_files(headers ${CMAKE_CURRENT_SOURCE_DIR} "*.h" TRUE)
    if(ARG_SHARED)
      add_library(${target} SHARED ${sources} ${headers})
    else()
      add_library(${target} STATIC ${sources} ${headers})
    endif()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    # A folder of headers only.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  road_folder_tests(${target} ${target} ${ARG_TEST_DEPS})
endfunction()

# The files matching pattern under dir and its subfolders, without the subfolders that are
# targets of their own (they hold a CMakeLists.txt) and, for sources, without tests/,
# fixtures/ and fuzz/ (fuzz targets, see RoadSanitize.cmake).
function(road_folder_files out dir pattern skip_tests)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/${pattern})
  file(GLOB_RECURSE own_lists ${dir}/*/CMakeLists.txt)
  foreach(list_file ${own_lists})
    get_filename_component(own_dir ${list_file} DIRECTORY)
    list(FILTER found EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  if(skip_tests)
    list(FILTER found EXCLUDE REGEX "^${dir}/(.*/)?(tests|fixtures|fuzz)/")
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The test binary of a folder: tests/ and its subfolders linked with the folder's target and
# the shared test main that creates the application object.
function(road_folder_tests name)
  set(tests_dir ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  road_folder_files(tests ${tests_dir} "*.cpp" FALSE)
  road_folder_files(test_headers ${tests_dir} "*.h" FALSE)
  list(FILTER tests EXCLUDE REGEX "^${tests_dir}/fixtures/")
  if(NOT tests)
    return()
  endif()
  add_executable(${name}_tests ${tests} ${test_headers})
  target_link_libraries(${name}_tests PRIVATE ${ARGN} platform_testing GTest::gmock)
  target_compile_definitions(${name}_tests PRIVATE FIXTURES_DIR="${tests_dir}/fixtures")
  add_test(NAME ${name} COMMAND ${name}_tests)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
