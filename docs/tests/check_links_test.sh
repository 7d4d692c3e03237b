#!/usr/bin/env bash
# Holds scripts/check-links to what it is for: each case is one line of a page in a small tree
# of its own, and what the check must say of it, "ok" or the start of its complaint.
set -euo pipefail

check_links=${1:?usage: check_links_test.sh path/to/check-links}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/docs/images" "$tree/examples"
touch "$tree/docs/images/shot.png" "$tree/examples/net.json"
cat >"$tree/docs/other.md" <<'PAGE'
# Other page
## Routes and copying
## Fonts and style
## Fonts and style
## `--rows` and Zählung
PAGE

cases=(
    "a page beside it|[x](other.md)|ok"
    "a heading of another page|[x](other.md#routes-and-copying)|ok"
    "a repeated heading's second anchor|[x](other.md#fonts-and-style-1)|ok"
    "a heading with code and an umlaut|[x](other.md#--rows-and-zählung)|ok"
    "a heading of the page itself|[x](#the-page)|ok"
    "a picture|![shot](images/shot.png)|ok"
    "a folder and a file one up|[x](../examples/) [y](../examples/net.json)|ok"
    "an address on the web|[x](https://example.org/none.md)|ok"
    "a link inside a code span|\`[x](missing.md)\`|ok"
    "a missing page|[x](missing.md)|missing.md: no such file"
    "a missing picture|![shot](images/none.png)|images/none.png: no such file"
    "a missing heading|[x](other.md#no-such-heading)|other.md#no-such-heading: no heading"
    "a third repeat that is not there|[x](other.md#fonts-and-style-2)|other.md#fonts-and-style-2: no heading"
    "a missing heading of the page itself|[x](#nowhere)|#nowhere: no heading"
    "a link out of the tree|[x](../../etc/passwd)|../../etc/passwd leads out of the source tree"
)

failures=0
for case in "${cases[@]}"; do
    IFS='|' read -r name line expected <<<"$case"
    printf '# The page\n\n%s\n' "$line" >"$tree/docs/page.md"
    # A fenced block around a broken link is code, and is never a complaint.
    # shellcheck disable=SC2016
    printf '```\n[x](missing-in-code.md)\n```\n' >>"$tree/docs/page.md"
    status=0
    said=$("$check_links" "$tree" docs/page.md 2>&1) || status=$?
    if [ "$expected" = ok ]; then
        [ "$status" -eq 0 ] && continue
    elif [ "$status" -eq 1 ] && grep -qF -- "docs/page.md:3: $expected" <<<"$said"; then
        continue
    fi
    echo "FAIL $name: expected $expected, got (exit $status) $said" >&2
    failures=$((failures + 1))
done
((failures == 0)) || exit 1
echo "check_links_test: ${#cases[@]} cases"
