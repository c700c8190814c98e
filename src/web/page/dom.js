// The elements the page's modules build.

// A new element tag of the class className, if given, holding text, if given.
export function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

// A button of the class className, if given, that submits no form.
export function button(className, text) {
  const node = element('button', className, text);
  node.type = 'button';
  return node;
}
