// A small W3C WebDriver client over HTTP on Node's fetch: the part of the
// protocol the browser test uses (a session, navigation, scripts, input
// actions, the window's size).
export class WebDriverError extends Error {}

export class WebDriverSession {
  constructor(base, id, capabilities) {
    this.base = base;
    this.id = id;
    this.capabilities = capabilities;
  }

  static async start(base, capabilities) {
    const value = await command(base, "POST", "/session", { capabilities: { alwaysMatch:
                                                                            capabilities } });
    return new WebDriverSession(base, value.sessionId, value.capabilities);
  }

  call(method, path, body) {
    return command(this.base, method, `/session/${this.id}${path}`, body);
  }

  navigate(url) {
    return this.call("POST", "/url", { url });
  }

  // Runs a function's source in the page with the arguments given; a
  // promise it returns is waited for.
  async execute(source, args = []) {
    const script = `return (${source}).apply(null, arguments);`;
    return this.call("POST", "/execute/sync", { script, args });
  }

  performActions(actions) {
    return this.call("POST", "/actions", { actions });
  }

  releaseActions() {
    return this.call("DELETE", "/actions");
  }

  windowRect(rect) {
    return rect ? this.call("POST", "/window/rect", rect) : this.call("GET", "/window/rect");
  }

  // The page as shown, as PNG bytes.
  async screenshot() {
    return Buffer.from(await this.call("GET", "/screenshot"), "base64");
  }

  end() {
    return this.call("DELETE", "");
  }
}

async function command(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : { "Content-Type": "application/json; charset=utf-8" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  let answer;
  try {
    answer = JSON.parse(text);
  } catch {
    throw new WebDriverError(`${method} ${path}: ${response.status} ${text.slice(0, 200)}`);
  }
  if (!response.ok || (answer.value && answer.value.error)) {
    const { error, message } = answer.value || {};
    throw new WebDriverError(`${method} ${path}: ${error || response.status}: ${message || text}`);
  }
  return answer.value;
}
