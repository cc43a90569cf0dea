#!/usr/bin/env bash
# prn2pdf from the command line: usage errors, unreadable input, unwritable
# output and a good render, each with its exit code and message.
set -u
bin="$1/bin/prn2pdf"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# expect CODE PATTERN COMMAND...: the exit code and a line of stderr.
expect() {
    local code=$1 pattern=$2
    shift 2
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" -ne "$code" ] || { [ -n "$pattern" ] && ! grep -q -- "$pattern" "$work/err" "$work/out"; }; then
        echo "FAIL: $* -> exit $got (want $code, '$pattern')"
        cat "$work/out" "$work/err"
        fail=1
    fi
}

printf 'HELLO\r\n\x1b3\x17WORLD\r\n\f' >"$work/job.prn"

expect 2 "usage: prn2pdf" "$bin"
expect 2 "no output file given" "$bin" "$work/job.prn"
expect 2 "not one of 0 to 4" "$bin" --printer 9 "$work/job.prn" "$work/out.pdf"
expect 2 "needs a printer code" "$bin" "$work/job.prn" "$work/out.pdf" --printer
expect 2 "unknown option" "$bin" --fast "$work/job.prn" "$work/out.pdf"
expect 0 "usage: prn2pdf" "$bin" --help
expect 1 "cannot read $work/missing.prn: No such file" "$bin" "$work/missing.prn" "$work/out.pdf"
expect 1 "cannot write $work/no/out.pdf" "$bin" "$work/job.prn" "$work/no/out.pdf"
expect 1 "cannot read $work: Is a directory" "$bin" "$work" "$work/out.pdf"
expect 0 "" "$bin" --printer 1 "$work/job.prn" "$work/out.pdf"

if ! head -c 5 "$work/out.pdf" | grep -q '%PDF-'; then
    echo "FAIL: no PDF written"
    fail=1
elif command -v pdftotext >/dev/null && ! pdftotext "$work/out.pdf" - | grep -q WORLD; then
    echo "FAIL: the PDF does not hold the job's text"
    fail=1
fi
exit $fail
