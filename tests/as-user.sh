#!/usr/bin/env bash
# Runs a test as the unprivileged user "nobody" when started by the
# superuser, with a scratch folder of its own; as anyone else, as is.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The test runs from a copy of its own: the build folder may be one the
# user cannot reach (a clone under /root).
program="$scratch/$(basename "$1")"
cp "$1" "$program"
shift
chown -R nobody: "$scratch"
chmod 755 "$scratch"
cd "$scratch"
mkdir -m 700 "$scratch/runtime"
chown nobody: "$scratch/runtime"
# A widget test keeps its headless platform.
setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env \
    env HOME="$scratch" TMPDIR="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
    XDG_RUNTIME_DIR="$scratch/runtime" ${QT_QPA_PLATFORM:+QT_QPA_PLATFORM=$QT_QPA_PLATFORM} \
    "$program" "$@"
