#!/usr/bin/env bash
# scripts/check-includes.sh on a small tree of its own: each case is a file with one include, and
# the rule the checker must name for it, or nothing when the include is allowed.
set -euo pipefail
checker=$(realpath "$(dirname "$0")/../../scripts/check-includes.sh")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# The headers the cases include.
for header in platform/include/win/user.h platform/window/window_tree.h \
              platform/menu/menu_object.h platform/menu/system_menu.h platform/print/printer_target.h \
              platform/core/fd_watch.h platform/strings/bounded_copy.h toolkit/window/window.h \
              app/status/status_dialog.h; do
    mkdir -p "$tree/$(dirname "$header")"
    : >"$tree/$header"
done

# file | include | rule named (empty: allowed)
cases='
app/program/main.cpp|win/user.h|
app/program/main.cpp|window/window_tree.h|app into the platform'"'"'s internals
app/program/main.cpp|status/status_dialog.h|
tools/demo/demo.cpp|menu/menu_object.h|tools into the platform'"'"'s internals
toolkit/window/frame.cpp|toolkit/window/window.h|
toolkit/window/frame.cpp|core/fd_watch.h|toolkit into the platform'"'"'s internals
extlib/meter/meter.cpp|window/window_tree.h|extlib into the platform'"'"'s internals
platform/window/window.cpp|toolkit/window/window.h|the platform into toolkit
platform/gdi/screen.cpp|status/status_dialog.h|
platform/dialog/dialog.cpp|window/window_tree.h|
platform/display/x11/x11.cpp|window/window_tree.h|display/x11 into window internals
platform/sockets/socket.cpp|window/window_tree.h|sockets into window internals
platform/sockets/socket.cpp|core/fd_watch.h|
platform/menu/menu.cpp|window/window_tree.h|menu into window internals
platform/window/frame.cpp|menu/system_menu.h|
platform/window/frame.cpp|menu/menu_object.h|window into menu internals
platform/gdi/dc.cpp|print/printer_target.h|the drawing into the printer contexts
platform/core/queue.cpp|strings/bounded_copy.h|
platform/core/queue.cpp|window/window_tree.h|the core into the parts above it
platform/clock/clock.cpp|menu/menu_object.h|the core into the parts above it
'

failed=0
while IFS='|' read -r file include rule; do
    [ -n "$file" ] || continue
    mkdir -p "$tree/$(dirname "$file")"
    printf '#include "%s"\n' "$include" >"$tree/$file"
    if output=$("$checker" "$tree" 2>/dev/null); then found=; else found=$output; fi
    rm "$tree/$file"
    expected=${rule:+$file:1: includes }
    if [ -z "$rule" ] && [ -n "$found" ]; then
        echo "FAIL $file including $include: allowed, but the checker said: $found"
        failed=1
    elif [ -n "$rule" ] && [[ "$found" != "$expected"*": $rule" ]]; then
        echo "FAIL $file including $include: expected \"$rule\", the checker said: ${found:-nothing}"
        failed=1
    fi
done <<<"$cases"
exit "$failed"
