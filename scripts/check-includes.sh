#!/usr/bin/env bash
# Fails when a file includes a header across an edge the layers forbid (app -> toolkit -> platform,
# never upward, and only through the platform's public headers):
#   app/, tools/, toolkit/, extlib/  into the platform's internals (anything but platform/include/)
#   platform/                        into toolkit/, app/ or tools/
#   platform/display/x11/            into platform/window/ (the backend reaches the windows through
#                                    the display seam)
#   platform/sockets/                into platform/window/ (the descriptor watch is the core's)
#   platform/menu/, platform/window/ into each other
#   platform/core/, platform/clock/  into anything of the platform above them (the core stands
#                                    on base: handles/, kernel/, strings/, text/, resource/)
# Each include is looked up as the build finds it: beside the file, then in the folder the file's
# target names (app/, tools/NAME/), platform/include/, platform/ and the top of the tree.
# Includes the build makes (generated headers) and system headers are not looked at.
#
# Crossings still being removed are listed in scripts/check-includes.allowed, one
# "file -> header" a line (the header as it is found, from the top of the tree). An entry that
# no longer occurs fails the check too, so that the list only ever shrinks.
#
#   scripts/check-includes.sh        exits 0 when nothing crosses, 1 with every crossing listed
set -euo pipefail
cd "$(dirname "$0")/.."

allowed_file=scripts/check-includes.allowed

# The header an include of `name` in `file` finds, from the top of the tree; empty when none.
resolve() {
    local file=$1 name=$2 own_root=
    case $file in
        app/*) own_root=app ;;
        tools/*/*) own_root=$(cut -d/ -f1-2 <<<"$file") ;;
    esac
    local root
    for root in "$(dirname "$file")" $own_root platform/include platform .; do
        if [ -f "$root/$name" ]; then
            realpath --relative-to=. "$root/$name"
            return
        fi
    done
}

# The rule `file` including `header` breaks; empty when the include is allowed.
broken_rule() {
    local file=$1 header=$2
    case $file in
        app/* | tools/* | toolkit/* | extlib/*)
            case $header in
                platform/include/*) ;;
                platform/*) echo "${file%%/*} into the platform's internals" ;;
            esac ;;
        platform/*)
            case $header in
                toolkit/* | app/* | tools/*) echo "the platform into ${header%%/*}" ;;
            esac
            case $file:$header in
                platform/display/x11/*:platform/window/*) echo "display/x11 into window internals" ;;
                platform/sockets/*:platform/window/*) echo "sockets into window internals" ;;
                platform/menu/*:platform/window/*) echo "menu into window internals" ;;
                platform/window/*:platform/menu/*) echo "window into menu internals" ;;
                platform/core/*:platform/* | platform/clock/*:platform/*)
                    case ${header#platform/} in
                        core/* | clock/* | include/* | handles/* | kernel/* | strings/* | text/* | resource/*) ;;
                        *) echo "the core into the parts above it" ;;
                    esac ;;
            esac ;;
    esac
}

crossings=$(mktemp)
trap 'rm -f "$crossings"' EXIT

while IFS=: read -r file line text; do
    name=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"$text")
    [ -n "$name" ] || continue
    header=$(resolve "$file" "$name")
    [ -n "$header" ] || continue
    rule=$(broken_rule "$file" "$header")
    [ -n "$rule" ] && printf '%s:%s: %s -> %s: %s\n' "$file" "$line" "$file" "$header" "$rule"
done < <(find app tools toolkit extlib platform -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
         sort -z | xargs -0 grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true) \
    >"$crossings"

failed=0
while IFS= read -r crossing; do
    edge=$(cut -d' ' -f2-4 <<<"$crossing" | sed 's/:$//')
    if ! grep -qxF -- "$edge" "$allowed_file" 2>/dev/null; then
        echo "$crossing"
        failed=1
    fi
done <"$crossings"

if [ -f "$allowed_file" ]; then
    while IFS= read -r entry; do
        case $entry in '' | '#'*) continue ;; esac
        if ! grep -qF -- " $entry: " "$crossings"; then
            echo "$allowed_file: '$entry' no longer occurs: remove it"
            failed=1
        fi
    done <"$allowed_file"
fi

if [ "$failed" -ne 0 ]; then
    echo "includes cross the layers (see $0)" >&2
    exit 1
fi
