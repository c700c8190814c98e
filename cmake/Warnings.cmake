# Our own targets get the strict warning set; third-party code keeps its own flags.
# Whether warnings are errors is the caller's choice (CMAKE_COMPILE_WARNING_AS_ERROR),
# so a user's newer compiler cannot break `./dev run` while the tests stay strict.
function(parkanleitung_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wconversion -Wshadow -Wpedantic)
endfunction()
