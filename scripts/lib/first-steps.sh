# Sourced by the scripts that show the game part way through a walkthrough.
# first_steps FILE: the walkthrough with only the first $share per cent of its
# steps.
# Walkthrough files start each step on a line of its own ({"do": ...), and
# a step may go on over the next lines up to the list's closing bracket.
first_steps() {
  awk -v share="$share" '
    FNR == NR {
      if ($0 ~ /"steps": *\[/) inside = 1
      else if (inside && $0 ~ /^ *\],? *$/) { last[n] = FNR - 1; inside = 0 }
      else if (inside && $0 ~ /^ *\{"do"/) { if (n > 0) last[n] = FNR - 1; n++ }
      next
    }
    FNR == 1 { keep = int(n * share / 100); if (keep < 1) keep = 1; inside = 0; i = 0 }
    $0 ~ /"steps": *\[/ { inside = 1; print; next }
    inside && $0 ~ /^ *\],? *$/ { inside = 0; print; next }
    inside {
      if ($0 ~ /^ *\{"do"/) i++
      if (i > keep) next
      if (FNR == last[keep]) sub(/, *$/, "")
    }
    { print }
  ' "$1" "$1"
}
