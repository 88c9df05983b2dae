# Sourced by the shell tests. skip_for_missing WHY ends a test that cannot
# run here for a missing tool or privilege: skipped (exit status 77, the
# tests' SKIP_RETURN_CODE) where a developer runs it, but failed under
# CI=true, where every tool is installed and the tests run as root, so that
# no test silently never runs there. A skip is also written to the file
# named by TABFERRO_SKIP_LOG, which scripts/test sums up.
skip_for_missing() {
  if [ "${CI:-}" = true ]; then
    echo "FAIL: CI=true needs this test to run, but $*"
    exit 1
  fi
  echo "SKIP: $*"
  if [ -n "${TABFERRO_SKIP_LOG:-}" ]; then
    local name
    name=$(basename "$0" .sh)
    printf '%s\t%s\t%s\n' "$name" "$name" "$*" >> "$TABFERRO_SKIP_LOG"
  fi
  exit 77
}
