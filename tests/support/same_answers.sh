# Sourced by the identity checks: same_answers WORK SET REFERENCE OTHER WHO WHOM requires
# WORK/SET.OTHER.jsonl and WORK/SET.OTHER.out.csv to be byte for byte those of
# REFERENCE, else says "WHO differs from WHOM", shows the first differing records on
# standard error and ends the script.
same_answers() {
    for output in jsonl out.csv; do
        if ! cmp "$1/$2.$3.$output" "$1/$2.$4.$output"; then
            echo "$5 differs from $6 on the $2 records ($output); first differing records:" >&2
            diff "$1/$2.$3.$output" "$1/$2.$4.$output" | head -n 10 >&2
            exit 1
        fi
    done
}
