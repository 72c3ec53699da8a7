#!/usr/bin/env bash
# What no-leftovers.py counts: a program started in the background through a shell function and
# ended by signalling that function's subshell is left running (the way installed-tree.sh used
# to end its GUI programs); started through env, as installed-tree.sh does now, it is ended.
# Usage: no-leftovers-test.sh <python3>
set -u
python="$1"
check="$(cd "$(dirname "$0")" && pwd)/no-leftovers.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Each script starts a program that says when it runs, waits for it, signals $! and waits.
through_function='run() { env sh -c '\''touch "$0"; exec sleep 1000'\'' "$1"; }
run "$1" & pid=$!
until [ -e "$1" ]; do sleep 0.01; done
kill -TERM "$pid"; wait "$pid"; exit 0'
through_env='env sh -c '\''touch "$0"; exec sleep 1000'\'' "$1" & pid=$!
until [ -e "$1" ]; do sleep 0.01; done
kill -TERM "$pid"; wait "$pid"; exit 0'

"$python" "$check" bash -c "$through_function" script "$work/first" 2>"$work/first.log"
status=$?
[ "$status" -eq 1 ] || { cat "$work/first.log" >&2; fail "a program left running gave status $status, not 1"; }
grep -q "left running: .*sleep 1000" "$work/first.log" || { cat "$work/first.log" >&2; fail "the leftover is not named"; }
grep -q "^no-leftovers: 1 process left running$" "$work/first.log" || { cat "$work/first.log" >&2; fail "not counted"; }
# And the checker ended it.
leftover="$(sed -n 's/^no-leftovers: left running: \([0-9]*\) .*/\1/p' "$work/first.log")"
[ -n "$leftover" ] && ! kill -0 "$leftover" 2>/dev/null || fail "the leftover $leftover still runs"

"$python" "$check" bash -c "$through_env" script "$work/second" 2>"$work/second.log"
status=$?
[ "$status" -eq 0 ] || { cat "$work/second.log" >&2; fail "a run that ends its program gave status $status"; }
grep -q "^no-leftovers: 0 processes left running$" "$work/second.log" || { cat "$work/second.log" >&2; fail "miscounted"; }

# The command's own failure is its status.
"$python" "$check" sh -c 'exit 3' 2>/dev/null
status=$?
[ "$status" -eq 3 ] || fail "the command's status 3 came back as $status"
echo "no-leftovers: ok"
