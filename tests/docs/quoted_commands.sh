#!/usr/bin/env bash
# Runs every kestrane-sim command line that README.md and docs/*.md quote, as a reader would
# type it, and fails when one no longer works as quoted: an option unknown, a file it names
# missing, an error on standard error, an exit status other than 0 (1 too for --check, whose
# refusals are its answer), or a quoted output line of a --check that the check no longer
# prints. Synopsis lines (with [ or a placeholder in capitals) are not commands.
#   quoted_commands.sh SOURCE_DIR PROGRAM_DIR
set -uo pipefail
source_dir=$1
program_dir=$2

# A sanitized build lists the leak suppressions it used on standard error: that is no error.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The reader's folder: the repository's examples, the built programs where the docs say they
# are, and the command file the docs check (lines 2 and 4 refused, line 3 a likely mistake).
mkdir -p "$work/build" "$work/docs" "$work/fl_file" "$work/tmp"
ln -s "$source_dir/examples" "$work/examples"
ln -s "$program_dir" "$work/build/bin"
printf 'grp 0 LP3\ngrp 0 LP3 \nloc 0 300,20\n\n' | tee "$work/fl_file/my_waves.txt" >"$work/my_waves.txt"

quoted_commands() {
  local doc=$1
  sed -n 's/^    \(\(build\/bin\/\)\{0,1\}kestrane-sim .*\|for .*kestrane-sim .*\)$/\1/p' "$doc"
  grep -o '`\(build/bin/\)\{0,1\}kestrane-sim [^`]*`' "$doc" | tr -d '`'
}

failures=0
ran=0
declare -A check_output
for doc in "$source_dir"/README.md "$source_dir"/docs/*.md; do
  while IFS= read -r command; do
    [[ $command == *"["* || $command =~ (^|[^A-Za-z])[A-Z]{2,}([^A-Za-z]|$) ]] && continue
    # Folders under /tmp are the reader's scratch folders: here they stay inside the work folder.
    runnable=${command//\/tmp\//$work/tmp/}
    (cd "$work" && PATH="$work/build/bin:$PATH" bash -c "$runnable" </dev/null >out.txt 2>err.txt)
    status=$?
    ran=$((ran + 1))
    allowed="0"
    [[ $command == *--check* ]] && allowed="0 1"
    if [[ " $allowed " != *" $status "* || -s $work/err.txt ]]; then
      echo "${doc#"$source_dir"/}: \`$command\` exits $status: $(head -c 300 "$work/err.txt")"
      failures=$((failures + 1))
    fi
    if [[ $command =~ --check\ ([^ ]+) ]]; then
      check_output[${BASH_REMATCH[1]}]+=$(cat "$work/out.txt")$'\n'
    fi
  done < <(quoted_commands "$doc")
done

# Output lines quoted for a checked file ("FILE:LINE: ...") must be what the check prints.
for doc in "$source_dir"/README.md "$source_dir"/docs/*.md; do
  while IFS= read -r line; do
    file=${line%%:*}
    [[ -n ${check_output[$file]+set} ]] || continue
    if ! grep -qxF -- "$line" <<<"${check_output[$file]}"; then
      echo "${doc#"$source_dir"/}: the check of $file no longer prints: $line"
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^ \{4,\}\([^ :]*:[0-9]\{1,\}: .*\)$/\1/p' "$doc")
done

echo "$ran quoted commands run, $failures failures"
[[ $ran -gt 0 && $failures -eq 0 ]]
