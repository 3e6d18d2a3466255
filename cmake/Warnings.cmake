# Warnings on for our own targets. Code whose results every build must compute alike also pins
# its floating-point behaviour (no contraction into fused multiply-adds, no fast-math, no
# machine-specific code generation): the simulation, the shared libraries whose code it runs
# (the generators, the polygon filler, the platform layer) and the content generator, whose
# pictures, sounds and Island's loose pixels must come out byte for byte the same.
function(vexil_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                         -Wno-sign-conversion -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
                         -Woverloaded-virtual -Wformat=2)
endfunction()

set(VEXIL_EXACT_FLOAT_OPTIONS -ffp-contract=off -fno-fast-math)

function(vexil_simulation_defaults target)
  vexil_target_defaults(${target})
  target_compile_options(${target} PRIVATE ${VEXIL_EXACT_FLOAT_OPTIONS})
endfunction()
