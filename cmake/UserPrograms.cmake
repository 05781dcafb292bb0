# Fails when the target UserPrograms, which ./run.sh builds, leaves out a file that the build puts
# in bin/ for the user, or builds a test, benchmark or fuzz target. Run by CTest as
#   cmake -DNINJA=<ninja> -DBUILD_DIR=<build tree> -P cmake/UserPrograms.cmake
# The tests' own support library lands in bin/ too; the user never runs it.
cmake_minimum_required(VERSION 3.25)
set(not_for_the_user bin/libTestSupport.so)

execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t targets all OUTPUT_VARIABLE all_targets RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ninja lists no targets in ${BUILD_DIR}")
endif()
execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t commands UserPrograms OUTPUT_VARIABLE commands
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "there is no target UserPrograms to build")
endif()

string(REGEX MATCHALL "(^|\n)bin/[^:\n]+: [A-Z_]+(LINKER|COMMAND)" outputs "${all_targets}")
set(missing)
set(count 0)
foreach(output ${outputs})
  string(REGEX REPLACE "^\n?(bin/[^:]+):.*" "\\1" file "${output}")
  math(EXPR count "${count} + 1")
  if(NOT file IN_LIST not_for_the_user)
    string(FIND "${commands}" "${file}" found)
    if(found EQUAL -1)
      list(APPEND missing ${file})
    endif()
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "the build puts nothing in bin/")
endif()
if(missing)
  message(FATAL_ERROR "UserPrograms does not build: ${missing}")
endif()

# Tests, benchmarks and fuzz targets are linked into tests/ and bench/, their sources lie in
# folders of those names.
string(REGEX MATCHALL "[^ \n]*/(tests|bench|fuzz)/[^ \n]*" extra "${commands}")
if(extra)
  list(REMOVE_DUPLICATES extra)
  list(SUBLIST extra 0 5 shown)
  message(FATAL_ERROR "UserPrograms builds what the user does not run: ${shown}")
endif()
string(REGEX MATCHALL "-o (tests|bench)/[^ \n]*" extra "${commands}")
if(extra)
  message(FATAL_ERROR "UserPrograms builds what the user does not run: ${extra}")
endif()
