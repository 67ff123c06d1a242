#!/usr/bin/env bash
# Builds one libFuzzer target of tests/fuzz with clang, in a build of its own
# (HL_FUZZ: every library instrumented for the fuzzer, ASan and UBSan), and
# runs it for a fixed time from the seeds a command writes: the command is run
# with the corpus directory appended as its last argument.
# Fails when clang or its fuzzer runtime is not installed (scripts/setup installs them).
# usage: run_fuzz.sh <source dir> <work dir> <target> <seconds> <seed command...>
set -euo pipefail
src=$1 work=$2 target=$3 seconds=$4
shift 4

clang=$(command -v clang++ || command -v clang++-14 || true)
clangc=$(command -v clang || command -v clang-14 || true)
if [ -z "$clang" ] || [ -z "$clangc" ]; then
  echo "clang not found: the fuzz run needs it (scripts/setup installs it)" >&2
  exit 1
fi
mkdir -p "$work"
flags="-g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' >"$work/probe.cpp"
if ! "$clang" -fsanitize=fuzzer "$work/probe.cpp" -o "$work/probe" 2>/dev/null; then
  echo "clang's libFuzzer runtime is missing (scripts/setup installs it)" >&2
  exit 1
fi

cmake -S "$src" -B "$work/build" -G Ninja -DHL_FUZZ=ON -DCMAKE_BUILD_TYPE= \
  -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_C_COMPILER="$clangc" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" >"$work/configure.log" ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" --target "$target"

rm -rf "$work/corpus" && mkdir -p "$work/corpus" "$work/artifacts"
"$@" "$work/corpus"
"$work/build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus"
