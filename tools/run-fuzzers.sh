#!/usr/bin/env bash
# Runs the fuzz targets, four at a time unless told otherwise, each from its seeds and its kept inputs,
# building nothing but them.
# Usage: tools/run-fuzzers.sh [seconds] [target...]   fuzz each target that long (default 600 s) with
#                                                       libFuzzer (clang, AddressSanitizer and
#                                                       UndefinedBehaviorSanitizer; build/fuzz)
#        tools/run-fuzzers.sh --regression [target...]  replay each target's seeds and kept inputs once
#                                                       in the sanitizer build (build/sanitize, the
#                                                       compiler of the tests; FUZZ_REPLAY_BUILD=debug:
#                                                       build/debug): what CI runs
#        tools/run-fuzzers.sh --edges target function...
#                                                       replay the target's corpus, seeds and kept inputs
#                                                       once in the fuzz build and print the edges each
#                                                       function reached (every function whose name
#                                                       holds the text given), of all it has
# FUZZ_PARALLEL sets how many run at a time. Each target's inputs are kept to the length that fits its
# format (max_lengths below); FUZZ_MAX_LEN=1024 keeps them all under 1 KiB instead. FUZZ_BUILD names
# another fuzz build folder than build/fuzz, FUZZ_CORPUS another corpus folder than <build>/corpus
# (an empty one starts from the seeds and kept inputs alone), FUZZ_SAMPLES another folder of instrument
# samples, FUZZ_BUILD_JOBS the jobs of the build (FUZZ_PARALLEL by default).
# Seeds come from this repository (tests/data, the build's message file and report definition,
# tools/fuzz/seeds) and from the instrument samples beside it (../shared/data/instrument-samples) when
# they are there. What a long run finds new is kept in build/fuzz/corpus; a failing input is left in
# build/fuzz/findings/<target>/, to be mended and then kept in tools/fuzz/regressions/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=600
mode=fuzz
if [[ "${1:-}" == "--regression" ]]; then
    mode=regression
    shift
elif [[ "${1:-}" == "--edges" ]]; then
    if (($# < 3)); then
        echo "Usage: $0 --edges target function..." >&2
        exit 2
    fi
    mode=edges
    shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
parallel=${FUZZ_PARALLEL:-4}
memory_mb=2048
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}

if [[ $mode != regression ]]; then
    scripts/install-deps.sh --fuzz
    build=${FUZZ_BUILD:-build/fuzz}
    CC=clang CXX=clang++ cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPELMORA_FUZZ=ON -DPELMORA_BUILD_TESTS=OFF -DPELMORA_BUILD_BENCH=OFF > /dev/null
else
    scripts/install-deps.sh
    # As scripts/test.sh configures the build, so that CI builds its libraries once; FUZZ_REPLAY_BUILD=debug
    # replays in the plain debug build instead.
    if [[ ${FUZZ_REPLAY_BUILD:-sanitize} == debug ]]; then
        build=build/debug
        cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Debug > /dev/null
    else
        build=build/sanitize
        cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE=ON \
            -DPELMORA_BUILD_BENCH=OFF > /dev/null
    fi
fi
cmake --build $build -j "${FUZZ_BUILD_JOBS:-$parallel}" --target pelmora_fuzz_targets

samples=${FUZZ_SAMPLES:-$root/../shared/data/instrument-samples}
# The seeds of each target: files and folders of the repository, and ("samples/...") of the instrument
# samples.
declare -A seeds=(
    [fuzz_gsi]="tests/data/gsi samples/leica_gsi"
    [fuzz_recorder_gsi]="tests/data/gsi tests/data/import/gsi8_bad_word_on_line_2.gsi tests/data/import/gsi8_two_measures.gsi samples/leica_gsi samples/leica_tcr_1205 samples/leica_tcr_705"
    [fuzz_recorder_zeiss]="tests/data/zeiss samples/zeiss_elta_r55"
    [fuzz_recorder_sdr]="tests/data/sdr samples/sokkia_sdr33.sdr"
    [fuzz_recorder_keyword]="tests/data/keyword samples/carlson_rw5 samples/nikon_raw_v200 samples/topcon_gts_229 samples/trimble"
    [fuzz_recorder_cards]="tests/data/cards"
    [fuzz_recorder_coordinate_lists]="tests/data/coordlists"
    [fuzz_recorder_other_lines_a]="tests/data/otherlines"
    [fuzz_recorder_other_lines_b]="tests/data/otherlines2"
    [fuzz_recorder_handheld_job]="tests/data/jobs"
    [fuzz_recorder_side_imports]="tests/data/sideimport"
    [fuzz_exchange_file]="tests/data/coordlists/exchange_job.txt tests/data/coordlists/exchange_value_not_a_number.txt tests/data/coordlists/exchange_written_points.txt"
    [fuzz_ascii_import]="tests/data/coordlists"
    [fuzz_dxf_import]="tests/data/import/insert_with_two_attributes.dxf tests/data/companion/dxf_ends_inside_point.dxf tests/data/companion/dxf_no_entities.dxf tests/data/companion/dxf_points.dxf"
    [fuzz_handheld_job]="tests/data/jobs"
    [fuzz_movrel_dc1z]="tests/data/companion/dc1z_header_station_two_points.dc1 tests/data/companion/dc1z_point_list.dc1 tests/data/companion/dc1z_short_first_line.dc1"
    [fuzz_movrel_csv]="tests/data/companion/csv_layout0_with_blank_lines.csv tests/data/companion/csv_tab_layout1.csv tests/data/companion/csv_y_without_separator.csv"
    [fuzz_movrel_measure]="tests/data/companion/measure_header_ends_early.mes tests/data/companion/measure_station_and_points.mes"
    [fuzz_movrel_dxf]="tests/data/companion/dxf_ends_inside_point.dxf tests/data/companion/dxf_no_entities.dxf tests/data/companion/dxf_points.dxf"
    [fuzz_message_file]="$build/bin/Pelmora.OVS $build/fuzz-seeds/fuzz_message_file"
    [fuzz_settings_file]="tools/fuzz/seeds/fuzz_settings_file"
    [fuzz_preferences_file]="tools/fuzz/seeds/fuzz_preferences_file"
    [fuzz_codes_file]="tools/fuzz/seeds/fuzz_codes_file"
    [fuzz_report_definition]="$build/bin/Pelmora.OVP"
    [fuzz_kermit]="tools/fuzz/seeds/fuzz_kermit"
    [fuzz_download]="tools/fuzz/seeds/fuzz_download"
    [fuzz_upload]="tools/fuzz/seeds/fuzz_upload"
    [fuzz_upload_source]="tests/data/gsi tests/data/keyword samples/leica_gsi samples/topcon_gts_229"
    [fuzz_job_list]="tools/fuzz/seeds/fuzz_job_list"
    [fuzz_handheld_exchange]="tools/fuzz/seeds/fuzz_handheld_exchange"
    [fuzz_layout_file]="tools/fuzz/seeds/fuzz_layout_file"
    [fuzz_serial_ports]="tools/fuzz/seeds/fuzz_serial_ports"
    [fuzz_companion_lists]="tools/fuzz/seeds/fuzz_companion_lists"
    [fuzz_pregeo_archive]="tools/fuzz/seeds/fuzz_pregeo_archive"
    [fuzz_movrel_link]="tools/fuzz/seeds/fuzz_movrel_link"
    [fuzz_movrel_settings]="tools/fuzz/seeds/fuzz_movrel_settings"
    [fuzz_grid_paste]="tools/fuzz/seeds/fuzz_grid_paste"
)
# The dictionary of each target (tools/fuzz/dictionaries): the words of its format or protocol.
declare -A dictionaries=(
    [fuzz_gsi]=gsi [fuzz_recorder_gsi]=gsi [fuzz_recorder_sdr]=sdr [fuzz_recorder_zeiss]=zeiss
    [fuzz_recorder_keyword]=keyword [fuzz_recorder_other_lines_a]=keyword [fuzz_recorder_other_lines_b]=keyword
    [fuzz_kermit]=kermit [fuzz_download]=transfer [fuzz_upload]=transfer [fuzz_job_list]=transfer
    [fuzz_handheld_exchange]=transfer [fuzz_movrel_link]=movrel-link [fuzz_movrel_dc1z]=movrel-link
    [fuzz_layout_file]=layout [fuzz_serial_ports]=settings-ini [fuzz_movrel_settings]=settings-ini
    [fuzz_preferences_file]=settings-ini
)
# Targets whose first input bytes choose options: their seeds get that many zero bytes in front.
declare -A option_bytes=(
    [fuzz_gsi]=1 [fuzz_movrel_dc1z]=1 [fuzz_movrel_csv]=1 [fuzz_movrel_measure]=1 [fuzz_movrel_dxf]=1
    [fuzz_recorder_gsi]=1 [fuzz_recorder_zeiss]=1 [fuzz_recorder_sdr]=1 [fuzz_recorder_keyword]=1
    [fuzz_recorder_cards]=1 [fuzz_recorder_coordinate_lists]=1 [fuzz_recorder_other_lines_a]=1
    [fuzz_recorder_other_lines_b]=1 [fuzz_recorder_handheld_job]=1 [fuzz_recorder_side_imports]=1
    [fuzz_exchange_file]=1 [fuzz_dxf_import]=1 [fuzz_ascii_import]=2
)

# The longest input of each target in a fuzz run: room for the header and some dozen records of its
# format, or for a dialogue of some dozen lines or blocks. Longer seeds (the instrument samples, the
# build's message file) are cut to it there; the replay reads them whole. The report definition and
# the settings file are read only whole; the message file from its small seed.
default_max_len=4096
declare -A max_lengths=(
    [fuzz_gsi]=2048 [fuzz_recorder_gsi]=2048
    [fuzz_settings_file]=8192 [fuzz_message_file]=8192 [fuzz_report_definition]=32768
)

work=$build/fuzz-runs  # the gathered seeds, the logs and the results of the runs
# A quarantine of 16 MB still catches a use after free within an input; the default 256 MB hands every
# allocation fresh pages, and the page faults make most targets ten times slower.
sanitizer_options=(
    ASAN_OPTIONS=detect_leaks=1:hard_rss_limit_mb=$memory_mb:malloc_limit_mb=$memory_mb:quarantine_size_mb=16
    LSAN_OPTIONS="suppressions=$root/.ci/lsan.supp:print_suppressions=0"
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
)

# Copies the seeds of a target into $work/seeds/<target> (made afresh).
gather_seeds() {
    local target=$1 folder=$work/seeds/$1 source path file
    rm -rf "$folder"
    mkdir -p "$folder"
    for source in ${seeds[$target]:-}; do
        path=${source/#samples/$samples}
        [[ -e $path ]] || continue
        while IFS= read -r -d '' file; do
            { head -c "${option_bytes[$target]:-0}" /dev/zero; cat "$file"; } > "$folder/$(basename "$file")"
        done < <(find "$path" -type f -print0)
    done
}

# Runs one target over its seeds and kept inputs: fuzzing from there, or replaying them once.
run_target() {
    local target=$1 kept=tools/fuzz/regressions/$1
    gather_seeds "$target"
    local inputs=("$work/seeds/$target")
    [[ -d $kept ]] && inputs+=("$kept")
    local command=("$build/fuzz/$target")
    if [[ $mode != regression ]]; then
        local corpus=${FUZZ_CORPUS:-$build/corpus}/$target findings=$build/findings/$target/
        mkdir -p "$corpus" "$findings"
        inputs=("$corpus" "${inputs[@]}")
        command+=(-rss_limit_mb=$memory_mb)
    fi
    if [[ $mode == fuzz ]]; then
        command+=(-max_len="${FUZZ_MAX_LEN:-${max_lengths[$target]:-$default_max_len}}")
        command+=(-max_total_time="$seconds" -timeout=10 -artifact_prefix="$findings" -print_final_stats=1)
        [[ -n ${dictionaries[$target]:-} ]] && command+=(-dict="tools/fuzz/dictionaries/${dictionaries[$target]}.dict")
    elif [[ $mode == edges ]]; then
        command+=(-runs=0 -print_coverage=1)
    else
        command=(timeout 300 "${command[@]}")
    fi
    local status=0 started=$SECONDS
    env "${sanitizer_options[@]}" "${command[@]}" "${inputs[@]}" > "$work/$target.log" 2>&1 || status=$?
    echo $((SECONDS - started)) > "$work/$target.seconds"
    echo "$status" > "$work/$target.status"
}

# One line a target: its runs and inputs a second (over the time it ran, which a finding cuts short), the
# edges and features it reached, and whether it found something, and after how long.
summary_line() {
    local target=$1 status log=$work/$1.log
    status=$(cat "$work/$target.status" 2>/dev/null || echo 1)
    local outcome elapsed
    elapsed=$(cat "$work/$target.seconds" 2>/dev/null || echo "$seconds")
    ((elapsed > 0)) || elapsed=1
    outcome=$( ((status == 0)) && echo ok || echo "FOUND after $elapsed s (see $log)")
    if [[ $mode == regression ]]; then
        printf '%-31s %s  %s\n' "$target" "$(grep -o 'replayed [0-9]* inputs' "$log" || echo '?')" "$outcome"
        return
    fi
    local runs coverage features
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    printf '%-31s %12s runs  %7s/s  %6s edges  %7s features  %s\n' "$target" "${runs:-?}" \
        "$( [[ -n $runs ]] && echo $((runs / elapsed)) || echo '?')" "${coverage:-?}" "${features:-?}" "$outcome"
}

if [[ $mode == edges ]]; then
    target=$1
    shift
    mkdir -p "$work"
    run_target "$target"
    # libFuzzer's lines "COVERED_FUNC: hits: 3 edges: 24/36 name file:line", without the file.
    functions=$(grep -E '^(UN)?COVERED_FUNC: ' "$work/$target.log" |
        sed -E 's/^(UN)?COVERED_FUNC: hits: [0-9]+ edges: ([0-9]+\/[0-9]+) (.*) [^ ]+$/\2  \3/' || true)
    if [[ "$(cat "$work/$target.status")" != 0 ]]; then
        echo "The replay of $target failed: see $work/$target.log" >&2
    fi
    for function in "$@"; do
        grep -F -- "$function" <<< "$functions" || true
    done
    exit "$(cat "$work/$target.status")"
fi

targets=("$@")
if ((${#targets[@]} == 0)); then
    mapfile -t targets < <(find $build/fuzz -maxdepth 1 -type f -executable -printf '%f\n' | sort)
fi
mkdir -p "$work"
if [[ $mode == fuzz ]]; then
    echo "=== ${#targets[@]} fuzz targets, $seconds s each, $parallel at a time ==="
else
    echo "=== ${#targets[@]} fuzz targets over their seeds and kept inputs ==="
fi
for target in "${targets[@]}"; do
    rm -f "$work/$target.status"
    while (($(jobs -rp | wc -l) >= parallel)); do
        wait -n || true
    done
    run_target "$target" &
done
wait
failed=()
for target in "${targets[@]}"; do
    summary_line "$target"
    [[ "$(cat "$work/$target.status" 2>/dev/null)" == 0 ]] || failed+=("$target")
done
for target in "${failed[@]}"; do
    echo "=== $target ==="
    tail -60 "$work/$target.log"
done
((${#failed[@]} == 0))
