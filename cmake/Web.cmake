# The browser build (emscripten): what the desktop build takes from the host, provided here without
# ports and without the host's /usr/include.

# SQLite: the amalgamation from the pinned npm package, checked against its recorded hash first.
set(ORBIT_SQLITE_VERSION 3.53.2)
set(ORBIT_SQLITE_SOURCE ${PROJECT_SOURCE_DIR}/web/node_modules/better-sqlite3/deps/sqlite3/sqlite3.c)
set(ORBIT_SQLITE_SHA256 60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422)
if(NOT EXISTS ${ORBIT_SQLITE_SOURCE})
  message(FATAL_ERROR "SQLite source missing: ${ORBIT_SQLITE_SOURCE} (run `npm ci` in web/, as `make web` does)")
endif()
file(SHA256 ${ORBIT_SQLITE_SOURCE} sqlite_hash)
if(NOT sqlite_hash STREQUAL ORBIT_SQLITE_SHA256)
  message(FATAL_ERROR "SQLite source ${ORBIT_SQLITE_SOURCE} has SHA-256 ${sqlite_hash}, expected ${ORBIT_SQLITE_SHA256} (SQLite ${ORBIT_SQLITE_VERSION})")
endif()
add_library(orbit_sqlite3 STATIC ${ORBIT_SQLITE_SOURCE})
target_include_directories(orbit_sqlite3 SYSTEM PUBLIC ${PROJECT_SOURCE_DIR}/web/node_modules/better-sqlite3/deps/sqlite3)
# One thread, no extensions loaded at run time: the browser has neither. Exclusive locking keeps
# the write-ahead log's index in memory, as there is no shared memory to map.
target_compile_definitions(orbit_sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_LOCKING_MODE=1 SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(orbit_sqlite3 PRIVATE -Oz -w)
add_library(SQLite::SQLite3 ALIAS orbit_sqlite3)

# Header-only libraries from Debian, seen through a folder that holds only them.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir nlohmann stb CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()
add_library(orbit_host_headers INTERFACE)
target_include_directories(orbit_host_headers SYSTEM INTERFACE ${host_headers})
add_library(nlohmann_json::nlohmann_json ALIAS orbit_host_headers)
add_library(CLI11::CLI11 ALIAS orbit_host_headers)

# libc++ 14 has only <experimental/coroutine>, and clang warns at every co_await for it.
target_compile_options(orbit_warnings INTERFACE -Wno-deprecated-experimental-coroutine)
