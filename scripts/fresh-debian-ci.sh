#!/usr/bin/env bash
# Proves that CI passes on a fresh machine: makes a minimal Debian 12 root
# file system in DIR (unless one is there), clones BRANCH (default: the
# current branch) of this repository inside it and runs .ci/run there.
#   scripts/fresh-debian-ci.sh DIR [BRANCH]
# Needs root and mmdebstrap (installed with apt when missing).  The host's
# apt sources are used.  Set CPUS (e.g. 0-7) to bound the cores used.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 DIR [BRANCH]" >&2
  exit 2
fi
dir=$(realpath -m "$1")
repo=$(git -C "$(dirname "$0")/.." rev-parse --path-format=absolute --git-common-dir)
branch=${2:-$(git -C "$(dirname "$0")/.." rev-parse --abbrev-ref HEAD)}
git -C "$repo" rev-parse --verify -q "refs/heads/$branch" >/dev/null || {
  echo "fresh-debian-ci: no branch $branch in $repo" >&2
  exit 2
}

if [ ! -x "$dir/usr/bin/git" ]; then
  command -v mmdebstrap >/dev/null || apt-get install -y -qq mmdebstrap
  sources=()
  [ -s /etc/apt/sources.list ] && sources+=(/etc/apt/sources.list)
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && sources+=("$f")
  done
  echo "== mmdebstrap into $dir (sources: ${sources[*]:-default mirror})"
  start=$(date +%s)
  mmdebstrap --variant=minbase --include=git,ca-certificates bookworm "$dir" "${sources[@]}"
  echo "== root file system made in $(($(date +%s) - start)) s"
fi

# A fresh installation names the loopback in /etc/hosts; minbase does not,
# and selenium reaches chromedriver by the name localhost.
[ -e "$dir/etc/hosts" ] || printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' \
  >"$dir/etc/hosts"

mounts=()
cleanup() {
  for ((k = ${#mounts[@]} - 1; k >= 0; k--)); do
    umount "${mounts[k]}" 2>/dev/null || umount -l "${mounts[k]}" || true
  done
}
trap cleanup EXIT
bind() { # bind SOURCE TARGET [ro]
  mkdir -p "$2"
  mount --bind "$1" "$2"
  mounts+=("$2")
  if [ "${3:-}" = ro ]; then mount -o remount,bind,ro "$2"; fi
}
mount -t proc proc "$dir/proc" && mounts+=("$dir/proc")
bind /sys "$dir/sys"
bind /dev "$dir/dev"
bind /dev/pts "$dir/dev/pts"
bind "$repo" "$dir/mnt/gridgen.git" ro

# A host behind a proxy with certificates of its own: the chroot trusts them
# too, so that apt and npm reach the same registries as the host does.
extra_env=()
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
  mkdir -p "$dir/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$dir/usr/local/share/ca-certificates/"
  chroot "$dir" update-ca-certificates >/dev/null
  extra_env+=(NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt)
fi

run=(chroot "$dir" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=xterm
  LANG=C.UTF-8 "${extra_env[@]}" bash -c)
[ -n "${CPUS:-}" ] && run=(taskset -c "$CPUS" "${run[@]}")
echo "== cloning $branch and running .ci/run"
start=$(date +%s)
"${run[@]}" "set -euo pipefail
  rm -rf /root/gridgen
  git clone -q --no-local --branch '$branch' /mnt/gridgen.git /root/gridgen
  cd /root/gridgen
  git log --oneline -1
  began=\$(date +%s)
  scripts/setup.sh
  echo \"== scripts/setup.sh took \$((\$(date +%s) - began)) s\"
  bash .ci/run"
echo "== .ci/run passed on a fresh Debian 12 in $(($(date +%s) - start)) s"
