#!/usr/bin/env bash
# Usage: widget_symbols.sh <library or program> <the undo framework: YES or NO> <widget or web library>...
#
# Fails when a library or program kept off widgets uses a symbol that one of Qt's widget or web libraries defines, or
# with YES any such symbol but those of Qt's undo framework: a widget function declared by hand, or taken in by a
# header past the stand-ins, is held to the layer as a link is. Run after each link of such a target.
set -euo pipefail
target=$1 framework=$2
shift 2

symbols() {
    sed 's/@.*//' | sort -u
}
used=$(comm -12 <(nm --undefined-only --format=just-symbols "$target" | symbols) \
    <(nm --dynamic --defined-only --format=just-symbols "$@" | symbols))
if [[ $framework == YES ]]; then
    # Members, vtables and type information of QUndoStack and QUndoCommand.
    used=$(grep -Ev '^_Z(NK?|T[VIS])(10QUndoStack|12QUndoCommand)' <<<"$used" || true)
fi
[[ -n $used ]] || exit 0
printf 'error: %s builds on Qt Core and Gui (and the undo framework) alone, but uses what Qt'"'"'s widget or web ' \
    "${target##*/}" >&2
printf 'libraries define; a widget or web page belongs to a layer above:\n' >&2
c++filt <<<"$used" | sed 's/^/    /' >&2
exit 1
