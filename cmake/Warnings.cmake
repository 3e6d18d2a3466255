# Warnings on for our own targets; the simulation also pins its floating-point behaviour so that
# every build we ship computes the same results (no contraction into fused multiply-adds, no
# fast-math, no machine-specific code generation).
function(vexil_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                         -Wno-sign-conversion -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
                         -Woverloaded-virtual -Wformat=2)
endfunction()

function(vexil_simulation_defaults target)
  vexil_target_defaults(${target})
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
endfunction()
