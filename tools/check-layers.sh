#!/usr/bin/env bash
# Checks that the folders keep their layers:
#  - the display-free code (src/recorder, src/transfer, src/exchange without their dialogs and wizards
#    folders, and the libraries pelmora_model, pelmora_platform and movrel_core) includes no Qt Widgets
#    header and no header of our widget folders and libraries;
#  - the line transfer (src/transfer without its dialogs) includes nothing of src/exchange.
# Prints every offending include and exits 1 when there is one. Usage: tools/check-layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

qt_widgets=$(find /usr/include -maxdepth 3 -type d -name QtWidgets -path '*qt6*' -print -quit 2>/dev/null || true)
if [[ -z "$qt_widgets" ]]; then
    echo "check-layers: the Qt Widgets headers were not found (package qt6-base-dev)" >&2
    exit 2
fi

# The sources of the library `$2` in the CMakeLists.txt of folder `$1`, with their headers.
library_files() {
    local folder=$1 library=$2
    awk -v lib="$library" '
        $0 ~ "^add_library\\(" lib " " { inside = 1; next }
        inside && /^\)/ { inside = 0 }
        inside { print $1 }' "$folder/CMakeLists.txt" |
        while read -r source; do
            local base="$folder/${source%.*}"
            for file in "$base.cpp" "$base.h"; do
                [[ -f "$file" ]] && echo "$file"
            done
        done | sort -u
}

display_free_files() {
    find src/recorder src/transfer src/exchange -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \)
    library_files src/model pelmora_model
    library_files src/platform pelmora_platform
    library_files src/companion movrel_core
}

# Our headers that belong to code with a display.
widget_header_pattern() {
    local headers=("transfer/dialogs/" "exchange/wizards/" "shell/")
    local folder library
    for pair in platform:pelmora_platform_gui model:pelmora_model_gui report:pelmora_report_gui \
                companion:movrel_gui; do
        folder=${pair%%:*}
        library=${pair#*:}
        while read -r file; do
            [[ $file == *.h ]] && headers+=("${file#src/}")
        done < <(library_files "src/$folder" "$library")
    done
    local IFS='|'
    echo "${headers[*]}"
}

status=0
ours=$(widget_header_pattern)
while read -r file; do
    while IFS=: read -r line include; do
        [[ $include =~ ^#include\ [\<\"]([^\>\"]+) ]] || continue
        header=${BASH_REMATCH[1]}
        if [[ $include == *'<'* ]]; then
            name=${header#QtWidgets/}
            if [[ $header == QtWidgets* || (-f "$qt_widgets/$name" && $name == Q*) ]]; then
                echo "$file:$line: a display-free file includes the Qt Widgets header <$header>"
                status=1
            fi
        elif [[ $header =~ ^($ours) ]]; then
            echo "$file:$line: a display-free file includes \"$header\", which needs a display"
            status=1
        fi
        if [[ $file == src/transfer/* && $header == exchange/* ]]; then
            echo "$file:$line: the line transfer includes \"$header\" of the file exchange"
            status=1
        fi
    done < <(grep -n '^#include ' "$file" || true)
done < <(display_free_files)

if ((status == 0)); then
    echo "check-layers: the layers hold"
fi
exit "$status"
