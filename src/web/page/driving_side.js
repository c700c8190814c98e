// The side of the road a browser's language suggests: its region drives on the left
// for these tags, each with any region or variant after it (ja-JP, en-GB-oxendict).
const leftDriving = ['en-gb', 'en-ie', 'en-au', 'en-nz', 'en-in', 'en-za', 'en-sg', 'en-hk', 'en-mt', 'en-cy',
  'ja', 'th', 'ms', 'id'];

// Whether the language tag (as navigator.language gives it) is one of a region that
// drives on the left.
export function drivesOnLeft(tag) {
  const lower = (tag ?? '').toLowerCase().replaceAll('_', '-');
  return leftDriving.some((left) => lower === left || lower.startsWith(`${left}-`));
}
