# Sourced by the build scripts: compile through ccache when it is there. The cache lives outside
# the clone (~/.cache/ccache), and paths are taken relative to the clone, so a fresh clone in
# another folder reuses what an earlier build compiled.
DW_CACHE_ARGS=()
if command -v ccache >/dev/null 2>&1 && [ "${DW_NO_CCACHE:-0}" != "1" ]; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"
  DW_CACHE_ARGS=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
