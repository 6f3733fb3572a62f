# The render pipeline as the demo runs it: signal, render with the effect on, spectrogram, compare; and a
# render with a parameter the plug-in does not have must fail.
file(MAKE_DIRECTORY "${WORK}")
function(run expect_ok)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}${err}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "should have failed: ${ARGN}\n${out}")
  endif()
endfunction()

run(TRUE "${HOST}" gen-signal "${WORK}/signal.wav" --seconds 1)
run(TRUE "${HOST}" render "${BUNDLE}" "${WORK}/signal.wav" "${WORK}/flanged.wav"
    --param "OffOn=SWITCH ON" --param Depth=80 --param Feedback=50 --param Rate=1.5 --block 333 --preroll 3)
run(TRUE "${HOST}" spectrogram "${WORK}/flanged.wav" "${WORK}/flanged.png" --width 400 --height 240)
run(FALSE "${HOST}" render "${BUNDLE}" "${WORK}/signal.wav" "${WORK}/bad.wav" --param NoSuchParameter=1)
run(FALSE "${HOST}" render "${BUNDLE}" "${WORK}/signal.wav" "${WORK}/bad.wav" --param "OffOn=SWITCH MAYBE")

file(SIZE "${WORK}/signal.wav" in_size)
file(SIZE "${WORK}/flanged.wav" out_size)
if(NOT in_size EQUAL out_size)
  message(FATAL_ERROR "the render changed the length: ${in_size} -> ${out_size} bytes")
endif()
file(READ "${WORK}/flanged.png" png_head LIMIT 8 HEX)
if(NOT png_head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the spectrogram is no PNG file")
endif()
file(SHA256 "${WORK}/signal.wav" in_hash)
file(SHA256 "${WORK}/flanged.wav" out_hash)
if(in_hash STREQUAL out_hash)
  message(FATAL_ERROR "the effect left the signal unchanged")
endif()

# compare: a file matches itself; the render lies measurably apart from its input; files of another
# length, a missing file and a negative tolerance fail.
run(TRUE "${HOST}" compare "${WORK}/signal.wav" "${WORK}/signal.wav")
run(FALSE "${HOST}" compare "${WORK}/signal.wav" "${WORK}/flanged.wav" --tolerance 0.001)
run(TRUE "${HOST}" compare "${WORK}/signal.wav" "${WORK}/flanged.wav" --tolerance 100)
run(TRUE "${HOST}" gen-signal "${WORK}/short.wav" --seconds 0.5)
run(FALSE "${HOST}" compare "${WORK}/signal.wav" "${WORK}/short.wav" --tolerance 100)
run(FALSE "${HOST}" compare "${WORK}/signal.wav" "${WORK}/missing.wav" --tolerance 100)
run(FALSE "${HOST}" compare "${WORK}/signal.wav" "${WORK}/signal.wav" --tolerance -1)
