// A value of the page that other modules follow, as the language or the side of the road.

// The value, first initial: get() reads it, set() changes it and calls every follower
// with it in the order they began to follow, follow(follower) returns what stops it.
export function observed(initial) {
  let value = initial;
  const followers = new Set();
  return {
    get: () => value,
    set(next) {
      value = next;
      for (const follower of [...followers]) follower(value);
    },
    follow(follower) {
      followers.add(follower);
      return () => followers.delete(follower);
    },
  };
}
