#!/usr/bin/env bash
# Fails when a file includes a header across an edge the layers forbid (app -> toolkit -> platform,
# never upward, and only through the platform's public headers):
#   app/, tools/, toolkit/, extlib/  into the platform's internals (anything but platform/include/)
#   platform/                        into toolkit/, app/ or tools/
#   platform/display/x11/            into platform/window/ (the backend reaches the windows through
#                                    the display seam)
#   platform/sockets/                into platform/window/ (the descriptor watch is the core's)
#   platform/menu/                   into platform/window/ (the menus stand on the windows'
#                                    public calls), and platform/window/ into the menus'
#                                    internals (it reaches them through their face to the frame,
#                                    menu/system_menu.h and menu/menu_bar.h)
#   platform/gdi/, platform/metafile/ into platform/print/ (the printer contexts draw through
#                                    GDI, not the other way)
#   platform/core/, platform/clock/  into anything of the platform above them (the core stands
#                                    on base: handles/, kernel/, strings/, text/, resource/)
# Each include is looked up as the build finds it: beside the file, then in the folder the file's
# target names (app/, tools/NAME/), platform/include/, platform/ and the top of the tree.
# Includes the build makes (generated headers) and system headers are not looked at.
#
#   scripts/check-includes.sh [TREE]  exits 0 when nothing crosses, 1 with every crossing listed
#                                     (TREE: the source tree, by default the one it is part of)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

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
                platform/window/*:platform/menu/system_menu.h) ;;
                platform/window/*:platform/menu/menu_bar.h) ;;
                platform/window/*:platform/menu/*) echo "window into menu internals" ;;
                platform/gdi/*:platform/print/* | platform/metafile/*:platform/print/*)
                    echo "the drawing into the printer contexts" ;;
                platform/core/*:platform/* | platform/clock/*:platform/*)
                    case ${header#platform/} in
                        core/* | clock/* | include/* | handles/* | kernel/* | strings/* | text/* | resource/*) ;;
                        *) echo "the core into the parts above it" ;;
                    esac ;;
            esac ;;
    esac
}

crossings=$(while IFS=: read -r file line text; do
    name=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"$text")
    [ -n "$name" ] || continue
    header=$(resolve "$file" "$name")
    [ -n "$header" ] || continue
    rule=$(broken_rule "$file" "$header")
    if [ -n "$rule" ]; then
        printf '%s:%s: includes %s: %s\n' "$file" "$line" "$header" "$rule"
    fi
done < <(find app tools toolkit extlib platform -type f 2>/dev/null \( -name '*.h' -o -name '*.cpp' \) -print0 |
         sort -z | xargs -0 grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true))

if [ -n "$crossings" ]; then
    echo "$crossings"
    echo "includes cross the layers (see $0)" >&2
    exit 1
fi
