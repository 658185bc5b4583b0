# Fails unless LIBRARY defines exactly the music library's 23 entry points as dynamic symbols.
set(expected
    BASSMOD_ErrorGetCode BASSMOD_Free BASSMOD_GetCPU BASSMOD_GetDeviceDescription
    BASSMOD_GetVersion BASSMOD_GetVolume BASSMOD_Init BASSMOD_MusicFree BASSMOD_MusicGetLength
    BASSMOD_MusicGetPosition BASSMOD_MusicIsActive BASSMOD_MusicLoad BASSMOD_MusicPause
    BASSMOD_MusicPlay BASSMOD_MusicPlayEx BASSMOD_MusicRemoveSync BASSMOD_MusicSetAmplify
    BASSMOD_MusicSetPanSep BASSMOD_MusicSetPosition BASSMOD_MusicSetPositionScaler
    BASSMOD_MusicSetSync BASSMOD_MusicStop BASSMOD_SetVolume)

execute_process(COMMAND ${NM} --dynamic --defined-only --format=posix ${LIBRARY}
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(exported)
foreach(line IN LISTS lines)
    string(REGEX REPLACE " .*" "" name "${line}")
    list(APPEND exported ${name})
endforeach()
list(SORT exported)
list(SORT expected)
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "exported: ${exported}\nexpected: ${expected}")
endif()
