# Fetches a Debian source package through apt itself, which checks what it fetches against the
# archive's signatures. Most machines have no deb-src entries, so a private list is made from the
# machine's own Debian entries with "deb" turned into "deb-src", and apt is pointed at it and at
# lists and a cache of its own by options: the system's configuration is left as it is.
# Sourced by the scripts that need a source; defines debian_source_download.

# Prints the Debian entries of the machine's apt configuration as deb-src entries, in the deb822
# form: stanzas of *.sources files with their Types made deb-src, and the "deb" lines of the
# one-line files each turned into a stanza. An entry counts as Debian's when one of its suites is
# a Debian release (the machine's codename, stable, testing, unstable or sid, with or without a
# suffix such as -updates or -security); other vendors' entries are left out, since their
# archives may have no sources to offer.
debian_source_entries() {
    local etc=${VELMORA_APT_ETC:-/etc/apt} codename
    codename=$(. "${VELMORA_OS_RELEASE:-/etc/os-release}" && echo "${VERSION_CODENAME:-}")
    local suite_pattern="^(${codename:+$codename|}stable|testing|unstable|sid)([-/][a-z-]+)?$"
    local file
    for file in "$etc"/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        awk -v pattern="$suite_pattern" '
            function flush(   i, debian, n, words) {
                debian = 0
                n = split(suites, words, /[ \t]+/)
                for (i = 1; i <= n; i++) if (words[i] ~ pattern) debian = 1
                if (binary && debian && enabled) printf "%s\n", stanza
                stanza = ""; suites = ""; binary = 0; enabled = 1
            }
            BEGIN { enabled = 1 }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^Types:/ { if ($0 ~ /[ \t]deb([ \t]|$)/) binary = 1; stanza = stanza "Types: deb-src\n"; next }
            /^Suites:/ { suites = $0; sub(/^Suites:[ \t]*/, "", suites) }
            /^Enabled:[ \t]*no/ { enabled = 0 }
            { stanza = stanza $0 "\n" }
            END { flush() }' "$file"
    done
    local lists=()
    [[ -f $etc/sources.list ]] && lists+=("$etc/sources.list")
    for file in "$etc"/sources.list.d/*.list; do
        [[ -f $file ]] && lists+=("$file")
    done
    [[ ${#lists[@]} -gt 0 ]] || return 0
    # "deb [options] URI suite components": the options carry signed-by and the like.
    awk -v pattern="$suite_pattern" '
        $1 != "deb" { next }
        {
            options = ""; i = 2
            if ($2 ~ /^\[/) {
                while (i <= NF && $i !~ /\]$/) { options = options " " $i; i++ }
                options = options " " $i; i++
                gsub(/^ \[|\]$/, "", options)
            }
            uri = $i; suite = $(i + 1); components = ""
            for (j = i + 2; j <= NF; j++) components = components (components ? " " : "") $j
            if (suite !~ pattern) next
            printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", uri, suite, components
            n = split(options, pairs, /[ \t]+/)
            for (k = 1; k <= n; k++) {
                if (pairs[k] ~ /^signed-by=/) { sub(/^signed-by=/, "", pairs[k]); printf "Signed-By: %s\n", pairs[k] }
                if (pairs[k] ~ /^trusted=/) { sub(/^trusted=/, "", pairs[k]); printf "Trusted: %s\n", pairs[k] }
            }
            printf "\n"
        }' "${lists[@]}"
}

# debian_source_download NAME VERSION DIR: the source package NAME at VERSION (its .dsc, its
# .orig tarball and Debian's changes) downloaded into DIR, with apt's private state in DIR/apt.
debian_source_download() {
    local name=$1 version=$2 dir=$3
    mkdir -p "$dir"
    dir=$(realpath "$dir")
    local state=$dir/apt
    mkdir -p "$state/sources.list.d" "$state/lists/partial" "$state/cache/archives/partial"
    debian_source_entries >"$state/sources.list.d/debian-src.sources"
    if [[ ! -s $state/sources.list.d/debian-src.sources ]]; then
        echo "debian-source: the machine's apt configuration has no Debian entry to take sources from" >&2
        return 1
    fi
    local apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null
               -o "Dir::Etc::SourceParts=$state/sources.list.d"
               -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache")
    # As root apt would hand the download to its sandbox user, who may not reach this folder.
    [[ $(id -u) -eq 0 ]] && apt+=(-o APT::Sandbox::User=root)
    "${apt[@]}" update >"$state/update.log" 2>&1 || {
        cat "$state/update.log" >&2
        return 1
    }
    (cd "$dir" && "${apt[@]}" source --download-only "$name=$version")
}
