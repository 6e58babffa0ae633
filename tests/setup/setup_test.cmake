# make run's set-up installs what building and running need and nothing that only the tests
# use: neither the run set nor anything it depends on, however deep, is Chromium, Emscripten,
# Node.js or npm; the test set holds them, and all of the run set.
#   cmake -DINSTALL_DEPS=.../install-deps.sh -P this
cmake_minimum_required(VERSION 3.25)

set(test_only chromium emscripten nodejs npm)

# set_packages(name result): the packages install-deps.sh names for set `name`.
function(set_packages name result)
  execute_process(COMMAND ${INSTALL_DEPS} --list ${name}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "install-deps.sh --list ${name}: status ${status}\n${errors}")
  endif()
  string(REGEX REPLACE "\n+$" "" output "${output}")
  string(REPLACE "\n" ";" output "${output}")
  set(${result} ${output} PARENT_SCOPE)
endfunction()

set_packages(run run_set)
set_packages(test test_set)
foreach(package ${run_set})
  if(NOT package IN_LIST test_set)
    message(FATAL_ERROR "the run set's ${package} is not in the test set")
  endif()
endforeach()
foreach(package chromium emscripten)
  if(NOT package IN_LIST test_set)
    message(FATAL_ERROR "the test set lacks ${package}")
  endif()
endforeach()

find_program(APT_CACHE apt-cache)
if(NOT APT_CACHE)
  message("SKIPPED: apt-cache is absent, so the run set's dependencies cannot be followed")
  return()
endif()
# What apt-get would install for the run set: its packages and their Depends and Pre-Depends,
# followed to the end (recommendations are not installed for it).
execute_process(COMMAND ${APT_CACHE} depends --recurse --no-recommends --no-suggests
                        --no-conflicts --no-breaks --no-replaces --no-enhances ${run_set}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message("SKIPPED: apt-cache knows no package lists here (${errors})")
  return()
endif()
string(REGEX MATCHALL "(^|\n)[^ \n][^\n]*" names "${output}")
set(closure)
foreach(name ${names})
  string(STRIP "${name}" name)
  list(APPEND closure ${name})
endforeach()
list(REMOVE_DUPLICATES closure)
foreach(package ${run_set})
  if(NOT package IN_LIST closure)
    message(FATAL_ERROR "apt-cache does not know the run set's ${package}")
  endif()
endforeach()
set(faults)
foreach(package ${test_only})
  if(package IN_LIST closure)
    string(APPEND faults "make run's set-up would install ${package}\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
list(LENGTH closure count)
message(STATUS "make run's set-up: ${count} packages and virtual packages, none of ${test_only}")
