#!/usr/bin/env bash
# Builds the GIF decoder's libFuzzer target with clang straight from the
# sources and runs it for a fixed time from seeds made by gif_seed_writer.
# Exits 77 (skipped) when clang or its fuzzer runtime is not installed.
# usage: run_gif_fuzz.sh <source dir> <work dir> <gif_seed_writer> <seconds>
set -euo pipefail
src=$1 work=$2 seeder=$3 seconds=$4

clang=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$clang" ]; then
  echo "clang++ not found: skipping the fuzz run"
  exit 77
fi
mkdir -p "$work"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' >"$work/probe.cpp"
if ! "$clang" "${flags[@]}" "$work/probe.cpp" -o "$work/probe" 2>/dev/null; then
  echo "clang's libFuzzer runtime is missing: skipping the fuzz run"
  exit 77
fi

"$clang" "${flags[@]}" -Wall -Wextra -I"$src" \
  "$src/tests/fuzz/gif_decoder_fuzz.cpp" "$src/gfx/gif_decoder.cpp" -o "$work/gif_decoder_fuzz"

rm -rf "$work/corpus" && mkdir -p "$work/corpus" "$work/artifacts"
"$seeder" "$work/corpus"
"$work/gif_decoder_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus"
