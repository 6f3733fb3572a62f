# sord_validate, lv2info and lv2apply on the built LV2 bundle.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(lv2_folder "${LV2_BUNDLE}" DIRECTORY)
# Only our bundle and the system's LV2 bundles, so no user's ~/.lv2 takes part.
set(ENV{LV2_PATH} "${lv2_folder}:/usr/lib/lv2")
set(uri "https://www.velgrave-audio.com/plugins/BrindlewaveVThree")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}${err}")
  endif()
  set(run_output "${out}${err}" PARENT_SCOPE)
endfunction()

# The Turtle against every LV2 extension and schema bundle Debian's lv2-dev installs (not against other
# plug-ins that happen to be installed).
set(schemas)
foreach(extension atom buf-size core data-access dynmanifest event instance-access log midi morph options
        parameters patch port-groups port-props presets resize-port schemas state time ui units uri-map
        urid worker)
  file(GLOB extension_files "/usr/lib/lv2/${extension}.lv2/*.ttl")
  if(NOT extension_files)
    message(FATAL_ERROR "/usr/lib/lv2/${extension}.lv2 is missing: install lv2-dev")
  endif()
  list(APPEND schemas ${extension_files})
endforeach()
file(GLOB ours "${LV2_BUNDLE}/*.ttl")
run("${SORD_VALIDATE}" ${schemas} ${ours})
if(NOT run_output MATCHES "Found 0 errors")
  message(FATAL_ERROR "sord_validate:\n${run_output}")
endif()

# Every layout's ports, in order: audio, the host's bypass, the settings, then the atom ports of the
# editor's page and size (patch messages in and out).
set(controls volume rate depth feedback wet_delay input_channel off_on lfo_type volume_r rate_r depth_r
    feedback_r wet_delay_r output_channel)
foreach(layout "stereo;in_l;in_r;out_l;out_r" "mono;in;out" "mono-stereo;in;out_l;out_r")
  list(POP_FRONT layout name)
  set(plugin "${uri}")
  if(NOT name STREQUAL "stereo")
    set(plugin "${uri}#${name}")
  endif()
  run("${LV2INFO}" "${plugin}")
  set(info "${run_output}")
  string(REGEX MATCHALL "Symbol: +[a-z_]+" symbols "${info}")
  string(REGEX REPLACE "Symbol: +" "" symbols "${symbols}")
  set(expected ${layout} enabled ${controls} control notify)
  if(NOT symbols STREQUAL expected)
    message(FATAL_ERROR "${plugin}: ports ${symbols}, expected ${expected}")
  endif()
  foreach(fact "Class: +Flanger Plugin" "Author: +Velgrave" "Extension Data: +http://lv2plug.in/ns/ext/state#interface")
    if(NOT info MATCHES "${fact}")
      message(FATAL_ERROR "${plugin}: lv2info does not show ${fact}:\n${info}")
    endif()
  endforeach()
endforeach()
# The lists as enumerations with their entries, the on/off switch as a toggle, the rates logarithmic.
run("${LV2INFO}" "${uri}")
set(info "${run_output}")
function(expect_port symbol)
  string(FIND "${info}" "Symbol:      ${symbol}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "lv2info lists no port ${symbol}")
  endif()
  # The port's block: from its "Port N:" line to the next one.
  string(SUBSTRING "${info}" 0 ${at} before)
  string(FIND "${before}" "Port " from REVERSE)
  string(SUBSTRING "${info}" ${from} -1 block)
  string(FIND "${block}" "\tPort " next)
  string(SUBSTRING "${block}" 0 ${next} block)
  foreach(fact ${ARGN})
    if(NOT block MATCHES "${fact}")
      message(FATAL_ERROR "port ${symbol}: lv2info does not show ${fact}:\n${block}")
    endif()
  endforeach()
endfunction()
expect_port(input_channel "0 = \"Stereo\"" "3 = \"Swap\"" "lv2core#enumeration" "lv2core#integer"
            "Maximum: +3.000000")
expect_port(off_on "0 = \"SWITCH OFF\"" "1 = \"SWITCH ON\"" "lv2core#toggled")
expect_port(rate "Minimum: +0.020000" "Maximum: +2.000000" "Default: +0.180000" "port-props#logarithmic")
expect_port(feedback_r "Minimum: +-90.000000" "Maximum: +90.000000" "Default: +0.000000")
expect_port(enabled "Designation: +http://lv2plug.in/ns/lv2core#enabled" "Default: +1.000000" "lv2core#toggled")
foreach(symbol control notify)
  expect_port(${symbol} "atom#AtomPort" "Designation: +http://lv2plug.in/ns/lv2core#control"
              "lv2core#connectionOptional")
endforeach()

# The demo's settings through lilv and through the VST 3 host: the same samples. lv2apply runs the
# plug-in one frame at a time, so the VST 3 render takes blocks of one frame too.
run("${HOST}" gen-signal "${WORK}/signal.wav" --seconds 2 --rate 48000)
run("${HOST}" render "${VST3_BUNDLE}" "${WORK}/signal.wav" "${WORK}/vst3.wav" --block 1
    --param "OffOn=SWITCH ON" --param Rate=0.5 --param Depth=80 --param Feedback=60
    --param RateR=0.4 --param DepthR=80 --param FeedbackR=-60)
run("${LV2APPLY}" -i "${WORK}/signal.wav" -o "${WORK}/lv2.wav" -c off_on 1 -c rate 0.5 -c depth 80
    -c feedback 60 -c rate_r 0.4 -c depth_r 80 -c feedback_r -60 "${uri}")
run("${HOST}" compare "${WORK}/vst3.wav" "${WORK}/lv2.wav" --tolerance 0)
# ... and the effect did run.
execute_process(COMMAND "${HOST}" compare "${WORK}/signal.wav" "${WORK}/lv2.wav" --tolerance 0.001
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "lv2apply left the signal unchanged")
endif()

# The factory presets: lv2info lists the VST 3 bundle's program list, name for name, and each preset's
# port values through lilv give the samples of the same program chosen in the VST 3 bundle.
run("${HOST}" info "${VST3_BUNDLE}")
string(REGEX MATCHALL "programList\\[0\\]\\.program\\[[0-9]+\\]: [^\n]+" programs "${run_output}")
list(LENGTH programs program_count)
if(program_count LESS 12)
  message(FATAL_ERROR "the VST 3 bundle lists ${program_count} factory programs")
endif()
# Every layout's plug-in has the bank.
foreach(layout mono mono-stereo)
  run("${LV2INFO}" "${uri}#${layout}")
  string(REGEX MATCHALL "\n\t         [^ \n][^\n]*" listed "${run_output}")
  list(LENGTH listed listed_count)
  if(NOT run_output MATCHES "Presets:" OR NOT listed_count EQUAL program_count)
    message(FATAL_ERROR "${uri}#${layout}: lv2info lists ${listed_count} presets, not ${program_count}")
  endif()
endforeach()
run("${LV2INFO}" "${uri}")
set(info "${run_output}")
if(NOT info MATCHES "Presets:")
  message(FATAL_ERROR "lv2info lists no presets:\n${info}")
endif()
file(READ "${LV2_BUNDLE}/presets.ttl" presets_ttl)
# One list item per Turtle statement block (CMake lists split on ';').
string(REPLACE ";" "," presets_ttl "${presets_ttl}")
string(REPLACE "\n\n" ";" blocks "${presets_ttl}")
run("${HOST}" gen-signal "${WORK}/preset-signal.wav" --seconds 1 --rate 48000)
foreach(program ${programs})
  string(REGEX REPLACE "^[^:]+: " "" name "${program}")
  if(NOT info MATCHES "\n\t +${name}\n")
    message(FATAL_ERROR "lv2info does not list the preset ${name}:\n${info}")
  endif()
  set(controls)
  foreach(block ${blocks})
    if(block MATCHES "lv2:appliesTo <${uri}> ," AND block MATCHES "rdfs:label \"${name}\"")
      string(REGEX MATCHALL "lv2:symbol \"[a-z_]+\" ,[ \n]+pset:value [-0-9.e]+" values "${block}")
      foreach(value ${values})
        string(REGEX REPLACE "lv2:symbol \"([a-z_]+)\" ,[ \n]+pset:value ([-0-9.e]+)" "\\1;\\2" pair "${value}")
        list(APPEND controls -c ${pair})
      endforeach()
    endif()
  endforeach()
  if(NOT controls)
    message(FATAL_ERROR "presets.ttl has no port values for ${name}")
  endif()
  string(MAKE_C_IDENTIFIER "${name}" file)
  run("${HOST}" render "${VST3_BUNDLE}" "${WORK}/preset-signal.wav" "${WORK}/${file}-vst3.wav" --block 1
      --param "MyPresets=${name}")
  run("${LV2APPLY}" -i "${WORK}/preset-signal.wav" -o "${WORK}/${file}-lv2.wav" ${controls} "${uri}")
  # The VST 3 program hands the core each plain value as the table holds it; an LV2 port value reaches
  # it through the parameter's normalised position, which can move a logarithmic rate by the last bit
  # of its 32-bit float: about 1e-6 (-120 dBFS) here, far below the 1e-5 allowed.
  run("${HOST}" compare "${WORK}/${file}-vst3.wav" "${WORK}/${file}-lv2.wav" --tolerance 1e-5)
  # ... and a preset other than the first one does flange.
  if(NOT name STREQUAL "Factory Preset")
    execute_process(COMMAND "${HOST}" compare "${WORK}/preset-signal.wav" "${WORK}/${file}-lv2.wav"
                    --tolerance 0.01 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    if(rc EQUAL 0)
      message(FATAL_ERROR "the LV2 preset ${name} left the signal unchanged")
    endif()
  endif()
endforeach()
