# SPDX-License-Identifier: MIT
# The newest release of NEWS.md, the one place the version and day are written: the first entry
# headed "## VERSION (DAY)", and its points, each starting with "- " and going on over the lines
# indented under it. The top CMakeLists.txt includes it; `cmake -DNEWS=FILE -P` on it
# (tools/release) prints the version, the day, then each point on a line of its own.

# stackle_newest_release(NEWS): STACKLE_RELEASE_VERSION, STACKLE_RELEASE_DATE and the list
# STACKLE_RELEASE_POINTS in the caller's scope; the version is empty when there is no such entry.
function(stackle_newest_release news)
  file(STRINGS "${news}" lines)
  set(version)
  set(day)
  set(points)
  set(point)
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ")
      if(version)
        break()
      endif()
      if(line MATCHES "^## ([0-9]+[.][0-9]+[.][0-9]+) [(]([0-9]+-[0-9]+-[0-9]+)[)]$")
        set(version "${CMAKE_MATCH_1}")
        set(day "${CMAKE_MATCH_2}")
      endif()
    elseif(version AND line MATCHES "^- (.*)$")
      if(point)
        list(APPEND points "${point}")
      endif()
      set(point "${CMAKE_MATCH_1}")
    elseif(version AND point AND line MATCHES "^ +(.*)$")
      string(APPEND point " ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(point)
    list(APPEND points "${point}")
  endif()
  set(STACKLE_RELEASE_VERSION "${version}" PARENT_SCOPE)
  set(STACKLE_RELEASE_DATE "${day}" PARENT_SCOPE)
  set(STACKLE_RELEASE_POINTS "${points}" PARENT_SCOPE)
endfunction()

set(STACKLE_NO_RELEASE_MESSAGE "NEWS.md has no entry headed as \"## 1.0.0 (2026-12-22)\"")

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  stackle_newest_release("${NEWS}")
  if(NOT STACKLE_RELEASE_VERSION)
    message(FATAL_ERROR "${STACKLE_NO_RELEASE_MESSAGE}")
  endif()
  set(lines "${STACKLE_RELEASE_VERSION}" "${STACKLE_RELEASE_DATE}" ${STACKLE_RELEASE_POINTS})
  foreach(line IN LISTS lines)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${line}")
  endforeach()
endif()
