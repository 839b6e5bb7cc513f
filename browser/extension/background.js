// Orvik for the browser: one context-menu entry on a page, a link, an image or a selection.
// It sends what the browser knows about the spot (page title and address, the link or image
// address, the kind of element and the selected text) to the native-messaging host, which
// shows Orvik's add-link dialog. The host answers when the dialog closes.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;
const menus = api.contextMenus ?? api.menus;
const action = api.action ?? api.browserAction;

const HOST = "orvik.ieextension";
const MENU_ID = "orvik-add-link";

// Created again whenever the background starts: Firefox forgets menus across restarts, and
// Chromium keeps them, so the old entry goes first.
menus.removeAll(() => {
  menus.create({
    id: MENU_ID,
    title: "Add Url into Orvik System",
    contexts: ["page", "link", "image", "selection"],
  }, () => void api.runtime.lastError);
});

// The element under the pointer: an image wins over the link it may sit in, as the image is
// what was right-clicked.
function requestFor(info, tab, selected) {
  const image = info.mediaType === "image" && info.srcUrl ? info.srcUrl : "";
  const link = !image && info.linkUrl ? info.linkUrl : "";
  return {
    request: "ShowInfo",
    PageTITLE: (tab && tab.title) || "",
    PageURL: info.pageUrl || (tab && tab.url) || "",
    URL: image || link,
    LinkType: image ? "IMG" : link ? "Link" : "",
    SelText: selected,
  };
}

// The context menu's own copy of the selection may be cut short; the page's is whole. Pages
// that extensions may not script (the browser's own) keep the menu's copy.
async function selectedText(info, tab) {
  const fallback = info.selectionText || "";
  if (!fallback || !tab || tab.id === undefined)
    return fallback;
  try {
    if (api.scripting) {
      const [first] = await api.scripting.executeScript({
        target: { tabId: tab.id, frameIds: [info.frameId ?? 0] },
        func: () => String(globalThis.getSelection()),
      });
      return (first && first.result) || fallback;
    }
    const [whole] = await api.tabs.executeScript(tab.id, {
      frameId: info.frameId ?? 0,
      code: "String(getSelection())",
    });
    return whole || fallback;
  } catch (e) {
    return fallback;
  }
}

function askHost(message) {
  return new Promise((resolve) => {
    let answered = false;
    const port = api.runtime.connectNative(HOST);
    port.onMessage.addListener((reply) => {
      answered = true;
      resolve(reply);
      port.disconnect();
    });
    port.onDisconnect.addListener((p) => {
      if (answered)
        return;
      const why = (p && p.error && p.error.message) ||
                  (api.runtime.lastError && api.runtime.lastError.message) ||
                  "The Orvik host ended without an answer.";
      resolve({ ok: false, error: why });
    });
    port.postMessage(message);
  });
}

// A failure shows on the toolbar button until the next success.
function report(reply) {
  if (reply && reply.ok) {
    action.setBadgeText({ text: "" });
    action.setTitle({ title: "Orvik" });
    return;
  }
  const error = (reply && reply.error) || "No answer.";
  console.error("Orvik:", error);
  action.setBadgeText({ text: "!" });
  action.setTitle({ title: "Orvik: " + error });
}

menus.onClicked.addListener((info, tab) => {
  if (info.menuItemId !== MENU_ID)
    return;
  selectedText(info, tab)
    .then((selected) => askHost(requestFor(info, tab, selected)))
    .then(report);
});
