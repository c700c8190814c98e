// The side of the road a browser's language starts the page on.
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { drivesOnLeft } from '../../src/web/page/driving_side.js';

it('the regions that drive on the left, with any region or variant after the language, and no others', () => {
  const left = ['en-GB', 'en-IE', 'en-AU', 'en-NZ', 'en-IN', 'en-ZA', 'en-SG', 'en-HK', 'en-MT', 'en-CY', 'ja', 'ja-JP',
    'th', 'th-TH', 'ms', 'ms-MY', 'id', 'id-ID', 'en-gb', 'en_GB', 'EN-GB-oxendict'];
  const right = ['de', 'de-DE', 'en', 'en-US', 'en-CA', 'en-GBX', 'fr-FR', 'jam', 'idx', 'ko-KR', 'es-MT', '', undefined];
  assert.deepEqual(left.filter((tag) => !drivesOnLeft(tag)), []);
  assert.deepEqual(right.filter((tag) => drivesOnLeft(tag)), []);
});
