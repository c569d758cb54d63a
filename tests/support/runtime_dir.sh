#!/bin/sh
# runtime_dir.sh DIR COMMAND...: runs COMMAND with DIR as its private runtime
# folder (XDG_RUNTIME_DIR) when the session has none, as Qt wants one.
dir=$1
shift
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -p -m 700 "$dir" && chmod 700 "$dir" || exit 1
  XDG_RUNTIME_DIR=$dir
  export XDG_RUNTIME_DIR
fi
exec "$@"
