#!/usr/bin/env bash
# The game's texts for translators (gettext): po/vendral.pot holds every
# text marked in the code with Tr("…") or N_("…"), po/en.po their English.
#   scripts/po.sh update   makes the .pot anew from the code and merges it
#                          into en.po (new texts come in untranslated)
#   scripts/po.sh check    fails when en.po does not pass msgfmt --check,
#                          has an entry untranslated or fuzzy, or the .pot
#                          is not what the code marks today
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# The .pot as the code marks it, into $1. The header's date is the one line
# that changes on every run; the check leaves it out.
make_pot() {
  find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
    xgettext --files-from=- --language=C++ --keyword=Tr --keyword=N_ --from-code=UTF-8 \
      --add-comments=TRANSLATORS: --add-location=file --package-name=Vendral \
      --copyright-holder="The Vendral developers" --msgid-bugs-address=https://vendral.example/ \
      --output="$1"
}

case ${1:-} in
  update)
    make_pot po/vendral.pot
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --add-location=file po/en.po \
      po/vendral.pot
    msgfmt --statistics -o /dev/null po/en.po
    ;;
  check)
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    status=0
    msgfmt --check --output-file=/dev/null po/en.po || status=1
    if [ -n "$(msgattrib --untranslated --no-obsolete po/en.po)" ]; then
      echo "po/en.po: texts without their English:"
      msgattrib --untranslated --no-obsolete --no-location po/en.po | grep '^msgid' | sed 1d
      status=1
    fi
    if [ -n "$(msgattrib --only-fuzzy --no-obsolete po/en.po)" ]; then
      echo "po/en.po: fuzzy entries (check them, then drop the fuzzy mark):"
      msgattrib --only-fuzzy --no-obsolete --no-location po/en.po | grep '^msgid' | sed 1d
      status=1
    fi
    make_pot "$tmp/vendral.pot"
    if ! diff -u -I '^"POT-Creation-Date:' po/vendral.pot "$tmp/vendral.pot" >"$tmp/diff"; then
      cat "$tmp/diff"
      echo "po/vendral.pot is not what the code marks: run scripts/po.sh update and translate what is new"
      status=1
    fi
    # Every text of the .pot has its entry in en.po.
    msgcmp po/en.po po/vendral.pot || status=1
    exit $status
    ;;
  *)
    echo "usage: scripts/po.sh update|check" >&2
    exit 2
    ;;
esac
