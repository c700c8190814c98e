// What a driver does on the page, for the tests that drive it.

// Switches the page to lang as a driver does, by its button.
export async function setLanguage(page, lang) {
  if (await page.evaluate(() => document.documentElement.lang) !== lang) await page.click('#language-switch');
}

// Fills the five fields (and the gap), chooses the turning figure and clicks.
export async function calculate(page, texts, { gap = '', turning = 'radius' } = {}) {
  await page.evaluate((t, g, choice) => {
    t.forEach((text, i) => { document.getElementById(['L', 'B', 'la', 'R', 'd'][i]).value = text; });
    document.getElementById('gap').value = g;
    document.querySelector(`input[name="turning"][value="${choice}"]`).click();
    document.getElementById('go').click();
  }, texts, gap, turning);
}
