#!/usr/bin/env bash
# The catalogues are complete: msgfmt --check accepts each one and counts
# no fuzzy or untranslated entry, and every text the sources mark for
# translation today (a template made afresh with xgettext) has its entry in
# every catalogue. Usage: catalogues_test.sh SOURCE_DIR LANG... -- XGETTEXT_ARGS... -- SOURCES...
set -euo pipefail
src=$1; shift
langs=(); while [ "$1" != "--" ]; do langs+=("$1"); shift; done; shift
args=(); while [ "$1" != "--" ]; do args+=("$1"); shift; done; shift
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$src"
xgettext "${args[@]}" -o "$work/fresh.pot" "$@"
status=0
for lang in "${langs[@]}"; do
    stats=$(msgfmt --check --statistics -o /dev/null "po/$lang.po" 2>&1) || { echo "FAIL: $lang: $stats"; status=1; continue; }
    echo "$lang: $stats"
    case "$stats" in
        *fuzzy* | *untranslated*) echo "FAIL: $lang is not complete"; status=1 ;;
    esac
    msgcmp "po/$lang.po" "$work/fresh.pot" || { echo "FAIL: $lang lacks texts the sources mark"; status=1; }
done
exit $status
