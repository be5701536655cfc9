#!/usr/bin/env bash
# Builds the radiobench package from the build tree into a scratch folder,
# reads its control fields, unpacks it (nothing is installed on the machine)
# and runs every command it holds from an empty folder, as a technician or a
# script would: --help, --version, an unknown option, and each man page.
#
#   package_test.sh CPackConfig.cmake VERSION COMMAND...
set -uo pipefail
config=$1 version=$2
shift 2
commands=("$@")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! cpack --config "$config" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
debs=("$scratch"/out/radiobench_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single radiobench_*.deb"; exit 1; }
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = radiobench ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project says $version"
depends=$(field Depends)
for library in libncursesw6 libudev1 libstdc++6 libc6; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
    fail "Depends lacks $library: $depends"
done
[ "$(field Recommends)" = cups-client ] || fail "Recommends is '$(field Recommends)'"

root=$scratch/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
[ -f "$root/usr/share/doc/radiobench/README.md" ] || fail "no README in /usr/share/doc/radiobench"
installed=$(cd "$root/usr/bin" && ls | sort | tr '\n' ' ')
expected=$(printf '%s\n' "${commands[@]}" | sort | tr '\n' ' ')
[ "$installed" = "$expected" ] || fail "/usr/bin holds '$installed', not '$expected'"

# Runs a command of the package from an empty folder with no terminal and
# no TERM: anything that tried to start the full screen would fail.
empty=$scratch/empty
mkdir "$empty"
run() {
  (cd "$empty" && env -u TERM "$root/usr/bin/$1" "${@:2}" </dev/null >"$scratch/stdout" 2>"$scratch/stderr")
}
escapes() { grep -q $'\x1b' "$scratch/stdout" "$scratch/stderr"; }

for command in "${commands[@]}"; do
  run "$command" --help
  status=$?
  [ $status -eq 0 ] || fail "$command --help: status $status"
  [ -s "$scratch/stdout" ] || fail "$command --help: nothing on standard output"
  [ ! -s "$scratch/stderr" ] || fail "$command --help: $(cat "$scratch/stderr")"
  ! escapes || fail "$command --help: an escape sequence"

  run "$command" --version
  status=$?
  [ $status -eq 0 ] || fail "$command --version: status $status"
  [ "$(cat "$scratch/stdout")" = "$command (radiobench) $version" ] ||
    fail "$command --version says '$(cat "$scratch/stdout")'"
  [ ! -s "$scratch/stderr" ] || fail "$command --version: $(cat "$scratch/stderr")"

  run "$command" --no-such-option
  status=$?
  [ $status -eq 2 ] || fail "$command --no-such-option: status $status"
  [ ! -s "$scratch/stdout" ] || fail "$command --no-such-option wrote on standard output"
  [ "$(wc -l <"$scratch/stderr")" -eq 1 ] || fail "$command --no-such-option: '$(cat "$scratch/stderr")'"
  ! escapes || fail "$command --no-such-option: an escape sequence"

  page=$root/usr/share/man/man1/$command.1.gz
  if [ -f "$page" ]; then
    MANWIDTH=80 man --warnings -l "$page" >"$scratch/page" 2>"$scratch/stderr"
    status=$?
    [ $status -eq 0 ] || fail "man $command: status $status"
    [ ! -s "$scratch/stderr" ] || fail "man $command: $(cat "$scratch/stderr")"
    grep -q "EXIT STATUS" "$scratch/page" || fail "man $command: no EXIT STATUS"
  else
    fail "no man page for $command"
  fi
done

# The port finder on this machine: it may find nothing, but it answers.
run radiobench-ports
status=$?
[ $status -eq 0 ] || fail "radiobench-ports: status $status, $(cat "$scratch/stderr")"
[ -s "$scratch/stdout" ] || fail "radiobench-ports printed nothing"

[ $failures -eq 0 ] && echo "package $(basename "$deb"): fields, commands and man pages sound"
exit $((failures > 0))
