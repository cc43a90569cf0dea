#!/usr/bin/env bash
# Installs every Debian package gridgen needs to build, run and test.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang clang-format libclang-rt-14-dev
  libcli11-dev
  libncurses-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core libpaper-dev
  libhunspell-dev hunspell-en-us hunspell-fr hunspell-es hunspell-de-de hunspell-it
  hershey-fonts-data wamerican wamerican-small
  tmux poppler-utils cups-client
  wordnet-base wordnet-dev nlohmann-json3-dev python3-jsonschema
  chromium chromium-driver python3-selenium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The npm client installs the obscenity lists below; Node's own packages
# may provide it in place of Debian's npm.
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: missing packages: ${missing[*]}" >&2
    echo "setup: run as root (or with sudo) to install them" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The obscenity lists the build compiles in (cmake/rude-words.cmake): the
# npm packages naughty-words and cuss, in .deps/npm/ of the work tree (git
# ignores it).  One install for both, so that neither prunes the other.
npm_packages=(naughty-words@1.2.0 cuss@2.2.0)
npm_prefix="$(cd "$(dirname "$0")/.." && pwd)/.deps/npm"
npm_stale=0
for package in "${npm_packages[@]}"; do
  installed=$(sed -n 's/^ *"version": *"\([^"]*\)".*/\1/p' \
    "$npm_prefix/node_modules/${package%@*}/package.json" 2>/dev/null || true)
  [ "$installed" = "${package##*@}" ] || npm_stale=1
done
if [ "$npm_stale" -eq 1 ]; then
  mkdir -p "$npm_prefix"
  npm install --prefix "$npm_prefix" --no-audit --no-fund --no-save --ignore-scripts \
    "${npm_packages[@]}" >/dev/null
fi
