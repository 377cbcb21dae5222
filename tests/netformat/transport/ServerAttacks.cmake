# Included by ctest after the discovered tests of netformat_transport_tests: the attacks on the
# room server load the machine (a flood, 16 connections, frames of 600 KB), so they take turns.
foreach(test IN LISTS netformat_transport_tests_TESTS)
  if(test MATCHES "^Attacks/")
    set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK drivora_server_attacks)
  endif()
endforeach()
