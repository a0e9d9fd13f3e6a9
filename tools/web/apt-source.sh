#!/usr/bin/env bash
# Fetches Debian source packages through apt lists of the web build's own, so that the machine's
# own lists stay as they are. The deb-src entries are the machine's deb entries for the same
# suites.
#   tools/web/apt-source.sh DIR update          refresh DIR's lists (kept when the archive is out of reach)
#   tools/web/apt-source.sh DIR version PKG     print the source version apt would fetch
#   tools/web/apt-source.sh DIR fetch PKG DEST  unpack that source into DEST (a new folder)
set -euo pipefail
dir=$1
cmd=$2
mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
apt_opts=(-o "Dir::Etc::SourceList=$dir/sources.list" -o "Dir::Etc::SourceParts=$dir/sources.list.d"
          -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache" -o "Debug::NoLocking=1")

write_lists() {
    : >"$dir/sources.list"
    rm -f "$dir/sources.list.d/"*
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$dir/sources.list"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # Each stanza of type deb gives one of type deb-src; stanzas without deb are left out.
        awk 'BEGIN { RS=""; ORS="\n\n" }
             /(^|\n)Types:[^\n]*[[:space:]]deb([[:space:]]|$)/ || /(^|\n)Types:[[:space:]]*deb([[:space:]]|$)/ {
                 sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >"$dir/sources.list.d/$(basename "$f")"
    done
}

case "$cmd" in
update)
    write_lists
    if ! apt-get "${apt_opts[@]}" update -qq >"$dir/update.log" 2>&1; then
        if compgen -G "$dir/lists/*Sources*" >/dev/null; then
            echo "web: the source lists could not be refreshed; using the ones from before" >&2
        else
            cat "$dir/update.log" >&2
            exit 1
        fi
    fi
    ;;
version)
    apt-cache "${apt_opts[@]}" showsrc "$3" 2>/dev/null | awk '/^Version:/ { print $2; exit }'
    ;;
fetch)
    dest=$4
    rm -rf "$dest.tmp" && mkdir -p "$dest.tmp"
    (cd "$dest.tmp" && apt-get "${apt_opts[@]}" source -qq --only-source "$3" >../"$(basename "$dest")".log 2>&1) || {
        cat "$dest.log" >&2
        exit 1
    }
    src=$(find "$dest.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
    rm -rf "$dest" && mv "$src" "$dest" && rm -rf "$dest.tmp"
    ;;
*)
    echo "usage: $0 DIR update|version PKG|fetch PKG DEST" >&2
    exit 2
    ;;
esac
