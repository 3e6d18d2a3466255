# Refuses, at configure time, targets on which two builds of ours could compute different results:
# a network round would desynchronise and the content would not come out byte for byte the same.
# Checked with the compiler and flags the build uses, so a cross build or an -m32 in
# CMAKE_CXX_FLAGS is seen too.

# vexil_require_target(NAME CONDITION MESSAGE): fails the configuration with MESSAGE unless the
# preprocessor CONDITION holds for the target.
function(vexil_require_target name condition message)
  try_compile(holds
    SOURCE_FROM_CONTENT ${name}.cpp "static_assert(${condition});\nint main() {}\n"
    NO_CACHE
    COMPILE_DEFINITIONS ${VEXIL_EXACT_FLOAT_OPTIONS}
    CXX_STANDARD 20
    OUTPUT_VARIABLE output)
  if(NOT holds)
    message(FATAL_ERROR "This target is not supported: ${message}\n"
                        "(the check '${condition}' failed; compiler output:)\n${output}")
  endif()
endfunction()

# The landscape reads eight pixels at a time as one native word whose lowest byte is the leftmost
# pixel.
vexil_require_target(little_endian "__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__"
  "the game needs a little-endian machine.")

# Floating point must be evaluated in the precision of its type. x87 arithmetic (i386 without
# SSE2 math) keeps 80-bit intermediates whose rounding depends on register allocation.
vexil_require_target(float_eval_method "__FLT_EVAL_METHOD__ == 0"
  "floating point is evaluated with excess precision (x87); build for x86-64, or for i386 with -msse2 -mfpmath=sse.")
