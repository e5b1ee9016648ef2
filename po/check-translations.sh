#!/bin/sh
# Fails when a text marked with _() in the sources lacks a translation in a catalogue.
# Usage: check-translations.sh <source folder> <work folder> <language>...
set -eu
sources=$1
work=$2
shift 2
cd "$sources"
find include source foundation scanner shell dialogs platform resources \
     -name '*.cpp' -o -name '*.h' | sort > "$work/translatable-files"
xgettext --from-code=UTF-8 --language=C++ --keyword=_ --keyword=wxTRANSLATE \
         --keyword=wxPLURAL:1,2 --force-po --files-from="$work/translatable-files" \
         --output="$work/shelvara.pot"
status=0
for language in "$@"; do
  msgcmp "po/$language.po" "$work/shelvara.pot" || status=1
done
exit $status
