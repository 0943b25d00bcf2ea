# Shared build rules: every target of ours gets the same warnings and sanitizers.

set(QUILLORY_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wimplicit-fallthrough -Werror)

add_library(quillory_options INTERFACE)
target_compile_options(quillory_options INTERFACE ${QUILLORY_WARNINGS})
target_include_directories(quillory_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

if(QUILLORY_SANITIZE)
  # The undefined set leaves out float-to-integer overflow, which a huge or NaN coordinate reaches.
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow
      -fno-omit-frame-pointer)
  target_compile_options(quillory_options INTERFACE ${sanitizers})
  target_link_options(quillory_options INTERFACE ${sanitizers})
endif()

if(QUILLORY_FUZZ)
  target_compile_options(quillory_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined)
  target_link_options(quillory_options INTERFACE -fsanitize=address,undefined)
endif()

# quillory_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...]): one static library per
# subsystem. What it links under PRIVATE_DEPS serves its own sources only: what links the library
# gets neither its headers nor its settings.
function(quillory_library name)
  cmake_parse_arguments(arg "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${arg_SOURCES})
  target_link_libraries(${name} PUBLIC quillory_options ${arg_DEPS})
  if(arg_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${arg_PRIVATE_DEPS})
  endif()
endfunction()

# quillory_test(<name> SOURCES ... [DEPS ...] [GUI]): one test program, one ctest entry.
# GUI tests get the headless desktop with the bundled font from the GUI test main; the others run
# without the desktop.
function(quillory_test name)
  cmake_parse_arguments(arg "GUI" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  if(arg_GUI)
    target_link_libraries(${name} PRIVATE quillory_gui_test_main)
  else()
    target_link_libraries(${name} PRIVATE quillory_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${arg_DEPS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1"
    TIMEOUT 600)
endfunction()

# quillory_screenshot_test(<name> SOURCES ... [DEPS ...] CHECK <command>...): a program that
# photographs windows on a virtual X display, and its test: the check command, which runs the
# program ($<TARGET_FILE:<name>>) and looks at the pictures.
function(quillory_screenshot_test name)
  cmake_parse_arguments(arg "" "" "SOURCES;DEPS;CHECK" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE quillory_screenshot_support ${arg_DEPS})
  add_test(NAME ${name} COMMAND ${arg_CHECK})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp"
    TIMEOUT 120)
endfunction()

# quillory_subdirectories(<dir>...): adds the subsystem folders that exist so far.
function(quillory_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# quillory_write_link_graph(<file>): every target of the build, one a line: its name, its kind,
# its folder relative to the source tree and what it links directly, separated by tabs. The
# check of the layers (tests/layers) reads it.
function(quillory_write_link_graph file)
  quillory_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(lines "")
  foreach(target ${targets})
    get_target_property(kind ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    if(kind STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    if(NOT links)
      set(links "")
    endif()
    list(JOIN links " " joined)
    string(APPEND lines "${target}\t${kind}\t${folder}\t${joined}\n")
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()

# quillory_targets_below(<dir> <out>): the targets made in dir and the folders below it.
function(quillory_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    quillory_targets_below(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
