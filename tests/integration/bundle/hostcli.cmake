# The host tool's command line: help for every command, info --json, parameter names in any letter
# case, and errors that name the wrong file, parameter or value with the documented exit codes.
file(MAKE_DIRECTORY "${WORK}")

# expect(<exit code> <regex the output must match> COMMAND ...)
function(expect code pattern)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL code)
    message(FATAL_ERROR "exit ${rc}, wanted ${code}: ${ARGN}\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "output of ${ARGN} does not match \"${pattern}\":\n${out}${err}")
  endif()
endfunction()

foreach(command info check render gen-signal spectrogram)
  expect(0 "usage: brindlewave-host ${command}" "${HOST}" ${command} --help)
  expect(0 "usage: brindlewave-host ${command}" "${HOST}" help ${command})
endforeach()
expect(0 "Exit codes" "${HOST}" --help)
expect(2 "unknown command \"frobnicate\"" "${HOST}" frobnicate)

execute_process(COMMAND "${HOST}" info "${BUNDLE}" --json RESULT_VARIABLE rc OUTPUT_VARIABLE json)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "info --json failed (${rc})")
endif()
string(JSON name GET "${json}" classes 0 Name)
string(JSON parameters LENGTH "${json}" parameters)
string(JSON rate_title GET "${json}" parameters 1 title)
string(JSON rate_max GET "${json}" parameters 1 maxPlain)
if(NOT name STREQUAL "BrindlewaveV0030" OR NOT parameters EQUAL 148 OR NOT rate_title STREQUAL "Rate"
   OR NOT rate_max EQUAL 2)
  message(FATAL_ERROR "info --json: class ${name}, ${parameters} parameters, second ${rate_title} up to ${rate_max}")
endif()

expect(0 "wrote" "${HOST}" gen-signal "${WORK}/signal.wav" --seconds 0.2)
expect(0 "rendered" "${HOST}" render "${BUNDLE}" "${WORK}/signal.wav" "${WORK}/out.wav"
       --param "offon=switch on" --param DEPTH=80)
# A wrong name lists every name with what it takes; a wrong value names the value and the entries.
expect(2 "no parameter \"Dpth\".*Volume +0\\.10 \\.\\. 1\\.00.*InputChannel +Stereo\\|Left\\|Right\\|Swap.*midiCC_0 \\.\\. midiCC_127 +0"
       "${HOST}" render "${BUNDLE}" "${WORK}/signal.wav" "${WORK}/out.wav" --param Dpth=80)
expect(2 "\"SWITCH MAYBE\" is no value of OffOn; OffOn takes SWITCH OFF\\|SWITCH ON"
       "${HOST}" render "${BUNDLE}" "${WORK}/signal.wav" "${WORK}/out.wav" --param "OffOn=SWITCH MAYBE")
expect(2 "bad value \"-4\" for --block" "${HOST}" render "${BUNDLE}" "${WORK}/signal.wav" "${WORK}/out.wav" --block -4)
expect(1 "${WORK}/missing.wav" "${HOST}" render "${BUNDLE}" "${WORK}/missing.wav" "${WORK}/out.wav")
expect(1 "cannot load ${WORK}/nothing.vst3" "${HOST}" info "${WORK}/nothing.vst3")
expect(1 "${WORK}/missing.wav" "${HOST}" spectrogram "${WORK}/missing.wav" "${WORK}/out.png")
expect(2 "unknown option or bad value: --width 10" "${HOST}" spectrogram "${WORK}/signal.wav" "${WORK}/out.png" --width 10)
expect(2 "bad value \"0\" for --seconds" "${HOST}" gen-signal "${WORK}/x.wav" --seconds 0)
