# Every shell example of README.md and the manual page, run, so that none drifts from the
# program. Called by CTest:
#   cmake -DVELLOMIR=<binary> -DREADME=<README.md> -DMANUAL=<vellomir.1> -DMAKEFILE=<Makefile>
#         -DFIXTURES=<tests/fixtures> -DWORK=<folder> -P docs_examples.cmake
#
# A README example is a line of an indented block whose first command is vellomir or make; a
# manual page example is a .B line of EXAMPLES. What each kind of line must do:
# - vellomir with placeholders in capitals (IN, FILE, NAME.PG1, ...) or [optional parts] is a
#   synopsis: its subcommand's --help must name every option it shows;
# - any other vellomir line runs in a folder holding the files the examples name (PARTY.pg1
#   and .pg2, DOG.PG1, demo.txt) and must end with status 0; a line that would open the window
#   runs --headless, which ends at the main menu; a print queue (lp) takes the job into a file;
# - make TARGET: the Makefile has the target (running it here would rebuild the tree);
# - a web server started by hand (python3 -m http.server) is only listed.

cmake_minimum_required(VERSION 3.20)

set(dir ${WORK})
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/bin ${dir}/run)

set(faults "")
function(fault text)
  set(faults "${faults}${text}\n" PARENT_SCOPE)
endfunction()

# The examples of both documents, one a line, each "FILE:LINE: text", a ';' in the text kept
# as ${semicolon} while it is an item of the list.
set(semicolon "<semicolon>")
set(examples "")
file(STRINGS ${README} lines)
set(number 0)
set(in_block FALSE)
set(block_is_shell FALSE)
set(previous_blank TRUE)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^    (.*)$")
    set(text "${CMAKE_MATCH_1}")
    if(NOT in_block AND previous_blank)
      set(in_block TRUE)
      string(REGEX MATCH "^[a-z0-9]+" first "${text}")
      set(block_is_shell FALSE)
      if(first STREQUAL "vellomir" OR first STREQUAL "make" OR first STREQUAL "cd")
        set(block_is_shell TRUE)
      endif()
    endif()
    if(in_block AND block_is_shell)
      string(REPLACE ";" "${semicolon}" text "${text}")
      list(APPEND examples "README.md:${number}: ${text}")
    endif()
  elseif(line STREQUAL "")
    set(previous_blank TRUE)
    set(in_block FALSE)
    continue()
  else()
    set(in_block FALSE)
  endif()
  set(previous_blank FALSE)
endforeach()

file(STRINGS ${MANUAL} lines)
set(number 0)
set(in_examples FALSE)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^\\.SH ")
    set(in_examples FALSE)
    if(line STREQUAL ".SH EXAMPLES")
      set(in_examples TRUE)
    endif()
  elseif(in_examples AND line MATCHES "^\\.B (vellomir.*)$")
    string(REPLACE "\\-" "-" text "${CMAKE_MATCH_1}")
    string(REPLACE ";" "${semicolon}" text "${text}")
    list(APPEND examples "vellomir.1:${number}: ${text}")
  endif()
endforeach()

list(LENGTH examples count)
if(count LESS 10)
  message(FATAL_ERROR "only ${count} examples found; has the documents' layout changed?")
endif()

# The files the examples name, and the print queue's stand-in on the PATH.
file(COPY_FILE ${FIXTURES}/design/first_byte_ink.pg1 ${dir}/PARTY.pg1)
file(COPY_FILE ${FIXTURES}/design/ink_across_stretches.pg1 ${dir}/PARTY.pg2)
file(COPY_FILE ${FIXTURES}/design/first_byte_ink.pg1 ${dir}/DOG.PG1)
file(WRITE ${dir}/demo.txt "@menu \"Name Design\" \"DEMO\" Enter\n")
file(WRITE ${dir}/bin/lp "#!/bin/sh\ncat > \"$VELLOMIR_DOCS_QUEUE\"\n")
file(CHMOD ${dir}/bin/lp PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
get_filename_component(program_dir ${VELLOMIR} DIRECTORY)

file(READ ${MAKEFILE} makefile)
set(subcommands print convert font-import)
set(ran 0)
foreach(example IN LISTS examples)
  string(REGEX MATCH "^([^ ]+) (.*)$" ignored "${example}")
  set(place "${CMAKE_MATCH_1}")
  string(REPLACE "${semicolon}" ";" text "${CMAKE_MATCH_2}")
  # The comment is for the reader; a '#' inside quotes is the command's.
  string(REGEX REPLACE "[ ]+#[^\"']*$" "" command "${text}")
  string(STRIP "${command}" command)
  if(command STREQUAL "")
    continue()
  endif()
  string(REGEX MATCH "^[^ ]+" first "${command}")

  if(first STREQUAL "make")
    string(REGEX MATCH "^make ([a-z-]+)" ignored "${command}")
    set(target "${CMAKE_MATCH_1}")
    if(NOT makefile MATCHES "\n${target}:")
      fault("${place} ${text}\n  the Makefile has no target '${target}'")
    endif()
  elseif(command MATCHES "python3 -m http.server")
    message(STATUS "${place} not run (a web server started by hand): ${command}")
  elseif(first STREQUAL "vellomir")
    separate_arguments(words UNIX_COMMAND "${command}")
    set(subcommand "")
    list(LENGTH words word_count)
    if(word_count GREATER 1)
      list(GET words 1 subcommand)
    endif()
    if(command MATCHES "[[]" OR command MATCHES " (IN|OUT|FILE|EXT|DEST|N|DIR|FONT|NAME\\.[A-Z0-9]+)( |$)")
      # A synopsis: the options it shows are those of its command's --help.
      if(NOT subcommand IN_LIST subcommands)
        set(subcommand "")
      endif()
      execute_process(COMMAND ${VELLOMIR} ${subcommand} --help
        RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE help)
      # Brackets would group a CMake list's items: the options are read without them.
      string(REGEX REPLACE "[][]" " " bare "${command}")
      string(REGEX MATCHALL "(^| )--?[a-z][a-z-]*" options "${bare}")
      foreach(option IN LISTS options)
        string(STRIP "${option}" option)
        string(FIND "${help}" "${option}" at)
        if(NOT status EQUAL 0 OR at EQUAL -1)
          fault("${place} ${text}\n  vellomir ${subcommand} --help (status ${status}) names no ${option}")
        endif()
      endforeach()
    else()
      set(run_command "${command}")
      if(NOT subcommand IN_LIST subcommands AND NOT command MATCHES "--headless")
        string(APPEND run_command " --headless")  # the window would wait for its user
      endif()
      set(queue ${dir}/queue-${ran}.prn)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "PATH=${program_dir}:${dir}/bin:$ENV{PATH}"
                VELLOMIR_DOCS_QUEUE=${queue} sh -c "${run_command}"
        WORKING_DIRECTORY ${dir} RESULT_VARIABLE status OUTPUT_VARIABLE output
        ERROR_VARIABLE output TIMEOUT 60)
      math(EXPR ran "${ran} + 1")
      if(NOT status EQUAL 0)
        fault("${place} ${text}\n  ran as: ${run_command}\n  status ${status}: ${output}")
      elseif(command MATCHES "pipe:\"lp " AND NOT EXISTS ${queue})
        fault("${place} ${text}\n  the print queue took no job")
      endif()
    endif()
  else()
    fault("${place} ${text}\n  is neither vellomir nor make: say here how to run it")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "examples that do not work as the documents say:\n${faults}")
endif()
message(STATUS "${count} examples checked, ${ran} of them run")
