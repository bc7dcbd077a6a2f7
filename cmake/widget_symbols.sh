#!/usr/bin/env bash
# Usage: widget_symbols.sh <library or program> <the undo framework: YES or NO> <widget or web library>...
#
# Fails when a library or program kept off widgets uses a symbol that one of Qt's widget or web libraries defines, or
# with YES any such symbol but those of Qt's undo framework: a widget function declared by hand, or taken in by a
# header past the stand-ins, is held to the layer as a link is; and when it is a program or a shared library, when it
# loads one of them at all. Run after each link of such a target.
set -euo pipefail
target=$1 framework=$2
shift 2
# As the layers' link check says it (cmake/layer_check.cmake).
kept_off="is kept off Qt's widget and web modules (an undo layer takes the undo framework alone)"

symbols() {
    sed 's/@.*//' | sort -u
}
used=$(comm -12 <(nm --undefined-only --format=just-symbols "$target" | symbols) \
    <(nm --dynamic --defined-only --format=just-symbols "$@" | symbols))
if [[ $framework == YES ]]; then
    # Members, vtables and type information of QUndoStack and QUndoCommand.
    used=$(grep -Ev '^_Z(NK?|T[VIS])(10QUndoStack|12QUndoCommand)' <<<"$used" || true)
fi
if [[ -n $used ]]; then
    printf 'error: %s %s, but uses what Qt'"'"'s widget or web libraries define; a widget or web page belongs to a ' \
        "${target##*/}" "$kept_off" >&2
    printf 'layer above:\n' >&2
    c++filt <<<"$used" | sed 's/^/    /' >&2
    exit 1
fi

# A program or shared library loads none of them either, whatever brought them in: a library of its own that links
# them, named by its path, is as much a link of the target's as a line of its own. Qt's widgets module is let through
# with the undo framework. A static library loads nothing.
loaded=$(LC_ALL=C ldd "$target" 2>/dev/null) || exit 0
forbidden=()
for library in "$@"; do
    [[ $framework == YES && ${library##*/} == libQt5Widgets.so* ]] || forbidden+=("$(realpath "$library")")
done
((${#forbidden[@]} > 0)) || exit 0
found=$(comm -12 <(awk '$2 == "=>" && $3 ~ /^\// { print $3 }' <<<"$loaded" | xargs -r realpath | sort -u) \
    <(printf '%s\n' "${forbidden[@]}" | sort -u))
[[ -n $found ]] || exit 0
printf 'error: %s %s, but loads Qt'"'"'s widget or web libraries, through a library that it links; a widget or web ' \
    "${target##*/}" "$kept_off" >&2
printf 'page belongs to a layer above:\n' >&2
sed 's/^/    /' <<<"$found" >&2
exit 1
